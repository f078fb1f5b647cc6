// Support for the window tests.
#include "app_support.h"

#include "recording_messages.h"
#include "windowfeedback.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace {
// The window's boxes and questions go to the newest recorder of the running test, from before any test runs.
const bool g_windowFeedbackSet = (SetWindowFeedback(&CurrentRecording()), true);

// Owns the application; it goes when the tests are done, before the program's exit handlers tear
// Qt's globals down.
class TQtEnvironment : public ::testing::Environment {
public:
    void TearDown() override {
        App.reset();
        // TempFolder stays empty where IsolateTempFolder made no folder, and the guard keeps
        // remove_all away from an empty path. The error_code overload reports a failed removal
        // without throwing, so a leftover folder does not end the test program.
        if (!TempFolder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(TempFolder, ec);
        }
    }
    std::unique_ptr<QApplication> App;
    std::string TempFolder;
};

// Windows closed by a test offer to clean up the temporary folder: give them a fresh one of their
// own, so that nothing of the machine's temporary folder is ever offered or deleted.
std::string IsolateTempFolder() {
#ifdef _WIN32
    return "";
#else
    // mkdtemp overwrites the six X in place, so the pattern has to be a writable string.
    // Afterwards it holds the real folder name, which is both exported as TMPDIR and returned for
    // the removal in TearDown.
    std::string pattern = (std::filesystem::temp_directory_path() / "sunvera-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        ADD_FAILURE() << "No temporary folder for the tests";
        return "";
    }
    ::setenv("TMPDIR", pattern.c_str(), 1);
    return pattern;
#endif
}
} // namespace

void EnsureQApplication() {
    // QApplication keeps references to argc and argv for its whole life, so they are static, and
    // the name is a writable array.
    static int argc = 1;
    static char name[] = "sunvera-test";
    static char* argv[] = {name, nullptr};
    static TQtEnvironment* environment = nullptr;
    if (!environment) {
        // GoogleTest takes ownership of the registered environment and deletes it; the static
        // pointer just marks that the set-up was done, which makes further calls do nothing.
        environment = new TQtEnvironment;
        ::testing::AddGlobalTestEnvironment(environment);
        environment->TempFolder = IsolateTempFolder();
        environment->App = std::make_unique<QApplication>(argc, argv);
    }
}

TProgramFolder::TProgramFolder() {
    EXPECT_TRUE(m_dir.isValid());
}

QString TProgramFolder::ExecutablePath() const {
    return m_dir.filePath(QStringLiteral("Sunvera"));
}

std::string TProgramFolder::Folder() const {
    // QTemporaryDir::path() has no separator at its end. Path joins by plain concatenation and
    // relies on the one added here.
    return QDir::toNativeSeparators(m_dir.path() + "/").toStdString();
}

std::string TProgramFolder::Path(const std::string& name) const {
    return Folder() + name;
}

namespace {
void CopyProgram(const QString& program, const QTemporaryDir& dir) {
#ifdef _WIN32
    const QString target = dir.filePath(QStringLiteral("Plenwick.exe"));
#else
    const QString target = dir.filePath(QStringLiteral("Plenwick"));
#endif
    // QFile::copy refuses to overwrite, so adding a program twice to one folder fails the test.
    // ASSERT_TRUE returns from this function, which must therefore return void, and the
    // permissions are then left alone.
    ASSERT_TRUE(QFile::copy(program, target));
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
}
} // namespace

void TProgramFolder::AddPlenwick() const {
    CopyProgram(QStringLiteral(STAND_IN_PLENWICK), m_dir);
}

void TProgramFolder::AddRealPlenwick() const {
    CopyProgram(QStringLiteral(REAL_PLENWICK), m_dir);
}

void TProgramFolder::WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream out(Path(name), std::ios::binary);
    out << content;
}

std::vector<std::string> TProgramFolder::ReadLines(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Files with CRLF and with LF give the same lines; blank lines are kept.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::string TProgramFolder::ReadAll(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void AnswerNextMessageBox(std::function<void(QMessageBox&)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    // 500 ticks of 10 ms give the box about five seconds to appear. The lambda is not mutable, so
    // its counter sits behind a shared pointer.
    auto remaining = std::make_shared<int>(500);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, remaining] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            // The timer stops before answer runs, so an event loop inside answer cannot fire it
            // again. deleteLater is used because the timer is still emitting its signal.
            timer->stop();
            timer->deleteLater();
            answer(*box);
        } else if (--*remaining == 0) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "No message box appeared";
        }
    });
    timer->start();
}

bool ProcessRunning(long long pid) {
#ifdef _WIN32
    (void)pid;
    return false;
#else
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string content;
    std::getline(stat, content);
    if (content.empty()) {
        return false;
    }
    // The program name stands in parentheses and may itself contain spaces or parentheses, hence
    // the search from the end. In "42 (a) b) Z 1" the last one is at 8 and the state letter at 8 +
    // 2 = 10.
    const std::size_t close = content.rfind(')');
    return close == std::string::npos || content.substr(close + 2, 1) != "Z";
#endif
}
