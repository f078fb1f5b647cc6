/*
 * Runs a program through the shell and hands back its exit status and output by way of files,
 * inside per-test temporary folders. The output folder must exist before a run, since the shell
 * creates the files but not the folder.
 */
#include "program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TRun RunProgram(const std::string& command, const std::string& arguments, const fs::path& folder,
                const std::string& tag) {
    const fs::path out = folder / (tag + ".out");
    const fs::path err = folder / (tag + ".err");
    const std::string line = command + " " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(line.c_str());
    TRun r;
    // system() returns a packed wait status: on Linux, exit code 3 arrives as 768.
    r.Exit = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.Out = ReadText(out);
    r.Err = ReadText(err);
    return r;
}

namespace {
// The running test's name as one folder name: a parameterised test's "Name/0" would make two levels.
std::string TestFolderName() {
    // Valid only while a test is running; otherwise current_test_info() is null.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}
} // namespace

TTestFolder::TTestFolder(const std::string& prefix)
    : m_path(fs::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + TestFolderName())) {
    fs::remove_all(m_path);
    fs::create_directories(m_path);
}

TTestFolder::~TTestFolder() {
    // The error_code overload reports failure without throwing, which would terminate the program
    // from a destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A missing file and an empty one both yield "".
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the semicolon, so the text is flushed before returning.
    std::ofstream(path, std::ios::binary) << text;
}
