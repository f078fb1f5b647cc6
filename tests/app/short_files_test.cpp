// Empty and very short data files through every way the window opens a data file (the menu, the
// preview, a drop, the recent files), with and without remembered import layouts: the window lives,
// a file that gives fewer than two points is refused with its message and the data loaded before stay.
// Cancel in each window of the import keeps the data too; a plant file dropped loads the plant.
#include "filedrop.h"
#include "layoutstore.h"
#include "preview_dialogs.h"
#include "recentfiles.h"
#include "window_fixture.h"

#include "options.h"

#include "My/importpreview.h"
#include "recording_messages.h"

#include <QAction>
#include <QMenu>
#include <functional>

using namespace sunvera;

namespace {

std::string Short(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/short/" + name;
}

// A logger layout whose heading is line 5 and whose data begin on line 6, remembered for other files.
const TStoredLayout LoggerBelowBanner{
    "Logger", "heading:Datum,Zeit,Leistung,Status",
    "sep=,|order=MDY|kind=date+time|first=6|heading=5|cols=4|stamp=1|time=2|value=3|unit=W|tz=1|dst=1|offsets=1"};

struct TShortFile {
    const char* name;
    // Points a reading gives (0 or 1: the file is refused).
    std::int32_t points;
};

const TShortFile ShortFiles[] = {
    {"empty.csv", 0},           {"line_break.csv", 0},       {"heading_only.csv", 0},
    {"heading_one_row.csv", 1}, {"heading_two_rows.csv", 2}, {"heading_three_rows.csv", 3},
};

class TShortFilesTest : public TWindowTest {
protected:
    // Own PV data of a day read before the short file.
    void LoadADay() {
        dialogs.AnswerFile(std::string(TEST_DATA_DIR) + "/import/date_time_one_value.csv");
        Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
        ASSERT_GT(frm->Document().OwnPVData.Count, 1);
        messages.Clear();
    }
    TRecordingMessages messages;
    TPreviewDialogs dialogs;
    TImportDialogs* ScriptedDialogs() override { return &dialogs; }
};

struct TEntryPoint {
    const char* name;
    std::function<void(TFrmMain&, TPreviewDialogs&, const std::string&)> open;
    // The data set it reads: own PV data (true) or air temperature.
    bool ownPV;
};

const TEntryPoint EntryPoints[] = {
    {"menu own PV data",
     [](TFrmMain& w, TPreviewDialogs& d, const std::string& path) {
         d.AnswerFile(path);
         Widget<QAction>(w, "MIOpenOwnPVData")->trigger();
     },
     true},
    {"menu temperature data",
     [](TFrmMain& w, TPreviewDialogs& d, const std::string& path) {
         d.AnswerFile(path);
         Widget<QAction>(w, "MIOpenTemperatureData")->trigger();
     },
     false},
    {"own PV data with preview",
     [](TFrmMain& w, TPreviewDialogs& d, const std::string& path) {
         d.AnswerFile(path);
         d.Answers.push_back([](TImportPreview&, TPreviewQuery& q) {
             q.RememberName.clear();
             return true;
         });
         MenuItem(Widget<QMenu>(w, "MIFile"), QString::fromUtf8("Own &PV data\u2026"))->trigger();
         d.Answers.clear(); // a file without lines is refused before its preview
     },
     true},
    {"drop", [](TFrmMain& w, TPreviewDialogs&, const std::string& path) { OpenDroppedFiles(w, &w, {path}); }, true},
    {"recent files",
     [](TFrmMain& w, TPreviewDialogs&, const std::string& path) {
         w.OpenRecentFile({path, TRecentKind::OwnPVData});
     },
     true},
};

} // namespace

class TShortFilesEntryTest : public TShortFilesTest, public ::testing::WithParamInterface<bool> {};

// Remembered layouts are tried on the file first: one whose heading lies below the end of the file
// finds no heading there.
TEST_P(TShortFilesEntryTest, EachShortFileThroughEachEntryPointIsReadOrRefusedWithItsMessage) {
    const bool remembered = GetParam();
    if (remembered) {
        ASSERT_EQ(TLayoutStore(SettingsFileName()).Save(LoggerBelowBanner), "");
    }
    {
        for (const TEntryPoint& entry : EntryPoints) {
            for (const TShortFile& file : ShortFiles) {
                SCOPED_TRACE(std::string(entry.name) + ", " + file.name);
                LoadADay();
                const std::int32_t before = frm->Document().OwnPVData.Count;
                frm->Document().TemperatureDataLoaded.Init();
                entry.open(*frm, dialogs, Short(file.name));
                const TCurve& read = entry.ownPV ? frm->Document().OwnPVData : frm->Document().TemperatureDataLoaded;
                const std::vector<std::string> errors = messages.TextsOf(TMessageKind::Error);
                if (file.points >= 2) {
                    EXPECT_EQ(read.Count, file.points);
                    EXPECT_TRUE(errors.empty());
                } else {
                    EXPECT_EQ(errors.size(), 1U);
                    for (const std::string& error : errors) {
                        EXPECT_NE(error.find(file.name), std::string::npos) << error;
                    }
                    EXPECT_EQ(frm->Document().OwnPVData.Count, before) << "the data loaded before stay";
                }
                EXPECT_TRUE(dialogs.AllAnswered());
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TShortFilesEntryTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "Remembered" : "None";
                         });

// A plant file dropped on the window loads the plant, not a data set: the own PV data stay.
TEST_F(TShortFilesTest, APlantFileDroppedOnTheWindowLoadsThePlant) {
    LoadADay();
    const std::int32_t before = frm->Document().OwnPVData.Count;
    ASSERT_TRUE(OpenDroppedFiles(*frm, frm.get(), {std::string(EXAMPLES_DIR) + "/sample_plant.pv"}));
    EXPECT_EQ(frm->Document().Options.PVSettingsPath, std::string(EXAMPLES_DIR) + "/sample_plant.pv");
    EXPECT_DOUBLE_EQ(frm->Document().Options.Latitude, 49.0069);
    EXPECT_EQ(frm->Document().OwnPVData.Count, before);
    EXPECT_TRUE(messages.TextsOf(TMessageKind::Error).empty());
}

// Cancel in any window of the import, or No to sorting, leaves the own PV data, their file and the
// expected power as they were, and is no error.
TEST_F(TShortFilesTest, CancelInEachImportWindowLeavesTheDataAsTheyWere) {
    const std::string import = std::string(TEST_DATA_DIR) + "/import/";
    const struct {
        const char* name;
        std::string file;
        std::function<void(TPreviewDialogs&, TRecordingMessages&)> cancel;
    } cases[] = {
        {"file dialog", "", [](TPreviewDialogs& d, TRecordingMessages&) { d.AnswerFile(std::nullopt); }},
        {"date and time columns", import + "pv_2019-07-08_times_only.csv",
         [](TPreviewDialogs& d, TRecordingMessages&) { d.AnswerTimeColumns(std::nullopt); }},
        {"calendar", import + "pv_2019-07-08_times_only.csv",
         [](TPreviewDialogs& d, TRecordingMessages&) {
             d.AcceptTimeColumns();
             d.AnswerDate(std::nullopt);
         }},
        {"value column", import + "three_value_columns.csv",
         [](TPreviewDialogs& d, TRecordingMessages&) { d.AnswerValueColumn(0); }},
        // Dates that cannot tell their order are shown in the preview (the date-order question of the
        // import without a preview is cancelled in the layouts test).
        {"preview", std::string(TEST_DATA_DIR) + "/layouts/date_order_undecided.csv",
         [](TPreviewDialogs& d, TRecordingMessages&) {
             d.Answers.push_back([](TImportPreview&, TPreviewQuery&) { return false; });
         }},
        {"sorting", import + "times_jump_back.csv", [](TPreviewDialogs&, TRecordingMessages& m) { m.Answer(false); }},
    };
    LoadADay();
    const std::int32_t before = frm->Document().OwnPVData.Count;
    const std::string path = frm->Document().Options.OwnPVDataPath;
    frm->Document().SimulatedPVData.Assign(frm->Document().OwnPVData);
    frm->Document().Simulated = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.cancel(dialogs, messages);
        if (!c.file.empty()) {
            dialogs.AnswerFile(c.file);
        }
        Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
        EXPECT_TRUE(dialogs.AllAnswered());
        EXPECT_EQ(frm->Document().OwnPVData.Count, before);
        EXPECT_EQ(frm->Document().OwnPVDataLoaded.Count, before);
        EXPECT_EQ(frm->Document().Options.OwnPVDataPath, path);
        EXPECT_TRUE(frm->Document().Simulated) << "the expected power still belongs to the data";
        EXPECT_TRUE(messages.TextsOf(TMessageKind::Error).empty());
        EXPECT_EQ(messages.Questions.size(), std::string(c.name) == "sorting" ? 1u : 0u);
        messages.Clear();
    }
}
