// Several files for one data set in the window: chosen at once in the file dialog, a whole
// folder, and dropped onto the window or a small diagram; joined in time order with their gaps.
#include "diagramview.h"
#include "filedrop.h"
#include "preview_dialogs.h"
#include "window_fixture.h"

#include "My/datetime.h"
#include "My/importpreview.h"
#include "recording_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>

using namespace sunvera;

namespace {

namespace fs = std::filesystem;

// Scripted dialogs whose file dialog may answer with several paths, and that offer the preview.
class TJoinDialogs : public TPreviewDialogs {
public:
    void AnswerFiles(std::vector<std::string> paths) { m_several.push_back(std::move(paths)); }
    bool ChooseOpenFile(TFileDialog& dialog) override {
        EXPECT_TRUE(dialog.MultipleFiles) << dialog.Title;
        dialog.FileNames.clear();
        if (m_several.empty()) {
            return TScriptedDialogs::ChooseOpenFile(dialog);
        }
        FileDialogs.push_back({dialog.Title, dialog.InitialDir, dialog.FileName});
        dialog.FileNames = m_several.front();
        dialog.FileName = dialog.FileNames.front();
        m_several.pop_front();
        return true;
    }

private:
    std::deque<std::vector<std::string>> m_several;
};

// Points by whole UTC seconds (since 30 December 1899) with the power in kW.
using TPoints = std::map<long long, double>;

long long SecondsAt(int day, int minuteOfDay) {
    return std::llround(EncodeDate(2024, 6, day) * 86400.0) + minuteOfDay * 60LL;
}

std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// Thirty daily files of June 2024, 5-minute power in W with a decimal comma. The file of the 5th
// runs on to 00:30 of the 6th (the 6th's own lines win), the logger stopped at 11:00 on the 10th,
// and on the 20th the lines of 12:05 to 12:55 are missing. Returns the points the join should
// give; paths gets the files in the order of the days.
TPoints WriteMonth(const fs::path& folder, std::vector<std::string>& paths) {
    fs::create_directories(folder);
    TPoints expected;
    for (int day = 1; day <= 30; ++day) {
        const fs::path path = folder / ("pv_2024-06-" + TwoDigits(day) + ".csv");
        paths.push_back(path.string());
        std::ofstream out(path, std::ios::binary);
        out << "Date;Time;Power [W]\r\n";
        const int last = day == 5 ? 24 * 60 + 30 : day == 10 ? 11 * 60 : 24 * 60 - 5;
        std::erase_if(expected, [&](const auto& p) { return p.first >= SecondsAt(day, 0); });
        for (int m = 0; m <= last; m += 5) {
            if (day == 20 && m > 12 * 60 && m < 13 * 60) {
                continue;
            }
            const int onDay = m < 24 * 60 ? day : day + 1;
            const int w = 1000 + day * 10 + m % 7;
            out << "2024-06-" << TwoDigits(onDay) << ';' << TwoDigits(m / 60 % 24) << ':' << TwoDigits(m % 60) << ';'
                << w << ",5\r\n";
            expected[SecondsAt(day, m)] = (w + 0.5) / 1000.0;
        }
    }
    return expected;
}

class TJoinWindow : public TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->setText(QStringLiteral("0"));
        Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving")->setChecked(false);
        month = fs::path(folder.Folder()) / "month";
    }
    void TearDown() override {
        EXPECT_TRUE(dialogs.AllAnswered());
        EXPECT_TRUE(dialogs.Answers.empty()) << "a queued preview answer was not used";
        EXPECT_TRUE(messages.TextsOf(TMessageKind::Error).empty());
    }
    void ExpectOwnPV(const TPoints& expected) const {
        const TCurve& pv = frm->Document().OwnPVData;
        ASSERT_EQ(pv.Count, static_cast<std::int32_t>(expected.size()));
        std::size_t i = 0;
        for (const auto& [seconds, kW] : expected) {
            ASSERT_EQ(std::llround(pv.Item[i].X * 86400.0), seconds) << "point " << i;
            ASSERT_NEAR(pv.Item[i].Y, kW, 1e-9) << "point " << i;
            ++i;
        }
    }
    std::string Status() const { return Widget<QStatusBar>(*frm, "StatusBar")->currentMessage().toStdString(); }
    std::string Title() const { return frm->windowTitle().toStdString(); }

    TRecordingMessages messages;
    TJoinDialogs dialogs;
    TImportDialogs* ScriptedDialogs() override { return &dialogs; }
    fs::path month;
};

// Sends a drag of urls onto target and, when it is taken, drops it; returns whether it was taken.
bool DropOnto(QWidget* target, const QList<QUrl>& urls, const QString& text = QString()) {
    QMimeData data;
    if (!urls.isEmpty()) {
        data.setUrls(urls);
    }
    if (!text.isEmpty()) {
        data.setText(text);
    }
    QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

QList<QUrl> Urls(const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const std::string& p : paths) {
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    }
    return urls;
}

} // namespace

TEST_F(TJoinWindow, ThirtyDailyFilesChosenAtOnceBecomeOneCurveWithItsGaps) {
    std::vector<std::string> paths;
    const TPoints expected = WriteMonth(month, paths);
    std::vector<std::string> shuffled = paths;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    dialogs.AnswerFiles(shuffled);
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    ExpectOwnPV(expected);
    // The stop on the 10th and the missing hour on the 20th; the overlap on the 6th is no gap.
    EXPECT_EQ(frm->Document().OwnPVData.MissingDataCount, 2);
    EXPECT_NE(Status().find("30 files joined (7 points overlapped by a later file), " +
                            std::to_string(expected.size()) + " points and 2 gaps read"),
              std::string::npos)
        << Status();
    EXPECT_NE(Title().find("[30 files of own PV data joined]"), std::string::npos) << Title();
    // A time series like each of its files: the power diagram has a time axis, and the wheel zooms it.
    EXPECT_TRUE(frm->Document().OwnPVData.UseDate);
    EXPECT_TRUE(frm->Document().OwnPVData.UseTime);
    frm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    TDiagramPane& power = *frm->PaneOf(Widget<TImage>(*frm, "ImagePower"));
    const TDiagram& d = *frm->Diagrams().Power;
    const QPoint centre((d.X1 + d.X2) / 2, (d.Y1 + d.Y2) / 2);
    QWheelEvent wheel(centre, power.mapToGlobal(centre), QPoint(), QPoint(0, 360), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&power, &wheel);
    EXPECT_TRUE(power.View().Zoomed());
    EXPECT_LT(power.View().To() - power.View().From(), 30.0);
    power.View().Home();

    // One file afterwards is read alone and the title no longer speaks of a join.
    dialogs.AnswerFile(paths[2]);
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    EXPECT_EQ(frm->Document().OwnPVData.Count, 288);
    EXPECT_EQ(Title().find("joined"), std::string::npos) << Title();
}

TEST_F(TJoinWindow, AFolderIsPreviewedOnceRememberedAndDroppedAgainWithoutQuestion) {
    fs::create_directories(month);
    // Day-first dates that the first lines cannot decide; a file that is no data file stays out.
    for (int day = 1; day <= 3; ++day) {
        std::ofstream out(month / ("day" + std::to_string(day) + ".csv"), std::ios::binary);
        out << "Date;Time;Power [W]\n";
        for (int hour = 10; hour <= 12; ++hour) {
            out << "0" << day << "/06/2024;" << hour << ":00;" << day * 100 + hour << "\n";
        }
    }
    std::ofstream(month / "notes.pdf") << "not read";
    dialogs.AnswerFiles({month.string()});
    dialogs.Answers.push_back([](TImportPreview& p, TPreviewQuery& q) {
        p.SetDateOrder(TDateOrder::DMY);
        q.RememberName = "Daily logger";
        return true;
    });
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    ASSERT_EQ(dialogs.Queries.size(), 1U);
    EXPECT_EQ(dialogs.Queries[0].Caption, "Open 3 files, the first " + (month / "day1.csv").string());
    const TPoints expected = {{SecondsAt(1, 600), 0.110}, {SecondsAt(1, 660), 0.111}, {SecondsAt(1, 720), 0.112},
                              {SecondsAt(2, 600), 0.210}, {SecondsAt(2, 660), 0.211}, {SecondsAt(2, 720), 0.212},
                              {SecondsAt(3, 600), 0.310}, {SecondsAt(3, 660), 0.311}, {SecondsAt(3, 720), 0.312}};
    ExpectOwnPV(expected);
    EXPECT_NE(Status().find("Read with the preview: 3 files joined, 9 points and 2 gaps read"), std::string::npos)
        << Status();

    frm->Document().OwnPVData.Init();
    ASSERT_TRUE(DropOnto(frm.get(), Urls({month.string()})));
    EXPECT_EQ(dialogs.Queries.size(), 1U) << "the remembered layout asks nothing";
    ExpectOwnPV(expected);
    EXPECT_NE(Status().find("Read with the layout 'Daily logger': 3 files joined"), std::string::npos) << Status();
}

TEST_F(TJoinWindow, FilesDroppedOntoASmallDiagramOpenAsItsDataSet) {
    fs::create_directories(month);
    const fs::path file = month / "air.csv";
    {
        std::ofstream out(file, std::ios::binary);
        out << "Date;Time;Temperature\n";
        for (int hour = 8; hour <= 16; ++hour) {
            out << "2024-06-01;" << TwoDigits(hour) << ":00;" << 10 + hour << "\n";
        }
    }
    EXPECT_FALSE(DropOnto(Widget<TImage>(*frm, "ImageTemperature"), {}, QStringLiteral("just text")))
        << "a drag of text is refused";
    {
        QMimeData data;
        data.setUrls(Urls({file.string(), file.string()}));
        QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget<TImage>(*frm, "ImageTemperature"), &enter);
        EXPECT_EQ(Status(), "Drop to open 2 files joined as air temperature data");
    }
    ASSERT_TRUE(DropOnto(Widget<TImage>(*frm, "ImageTemperature"), Urls({file.string()})));
    EXPECT_EQ(Status().find("Drop"), std::string::npos) << "the hint goes with the drop";
    EXPECT_EQ(frm->Document().TemperatureDataLoaded.Count, 9);
    EXPECT_EQ(frm->Document().TemperatureDataLoaded.Path, file.string());
    EXPECT_EQ(frm->Document().OwnPVData.Count, 0) << "the own PV data stay as they were";
    EXPECT_TRUE(dialogs.FileDialogs.empty()) << "the drop answers the file dialog";
}

namespace {

// Calls answer with the next file dialog once it is open (polling the event loop); answer closes it.
void AnswerNextFileDialog(std::function<void(QFileDialog&)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    auto remaining = std::make_shared<int>(500);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, remaining] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        } else if (--*remaining == 0) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "No file dialog appeared";
        }
    });
    timer->start();
}

} // namespace

// The Qt dialog of a data set takes several files, or the folder shown through its own button.
TEST(TFileDialogOfADataSet, TakesSeveralFilesOrTheWholeFolder) {
    EnsureQApplication();
    const TProgramFolder folder;
    folder.WriteFile("a.csv", "x\n");
    folder.WriteFile("b.csv", "y\n");
    TFileDialog dialog;
    dialog.Title = "Open file with own PV power data";
    dialog.MultipleFiles = true;
    dialog.InitialDir = folder.Folder();

    AnswerNextFileDialog([](QFileDialog& d) {
        auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(QStringLiteral("\"a.csv\" \"b.csv\""));
        static_cast<QDialog&>(d).accept();
    });
    ASSERT_TRUE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.FileNames, (std::vector<std::string>{folder.Path("a.csv"), folder.Path("b.csv")}));
    EXPECT_EQ(dialog.FileName, folder.Path("a.csv"));

    AnswerNextFileDialog([](QFileDialog& d) {
        QPushButton* whole = nullptr;
        for (QPushButton* b : d.findChildren<QPushButton*>()) {
            if (b->text() == QStringLiteral("Open the whole &folder")) {
                whole = b;
            }
        }
        if (whole == nullptr) {
            ADD_FAILURE() << "no folder button";
            d.reject();
            return;
        }
        whole->click();
    });
    ASSERT_TRUE(dialog.Execute(nullptr));
    const std::string chosen = folder.Folder().substr(0, folder.Folder().size() - 1);
    EXPECT_EQ(dialog.FileNames, std::vector<std::string>{chosen});
    EXPECT_EQ(dialog.FileName, chosen);
}
