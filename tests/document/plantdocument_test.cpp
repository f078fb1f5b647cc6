// The plant document without a window: the import with its questions, the data sets and their
// matching, the job, and the expected power with the correction by measured GHI.
#include "document/plantdocument.h"

#include "plenwick/job.h"
#include "program_run.h"
#include "recording_messages.h"

#include "My/datetime.h"
#include "My/importpreview.h"
#include "My/layouttext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace sunvera;

namespace {

namespace fs = std::filesystem;

// Answers as a test says and notes what it was asked.
class TScriptedQuestions final : public TDocumentQuestions {
public:
    // With a layout given as text, every file is read with it, as a remembered layout is.
    std::optional<TImportLoad> ImportByPreview(TCurve& c, std::int32_t) override {
        // No value means that no layout is used and the import goes on to its own analysis and
        // questions. The empty TImportLoad below is different: a layout was to be used, but the
        // file could not be opened.
        if (LayoutText.empty()) {
            return std::nullopt;
        }
        TImportPreview preview;
        if (!preview.Open(c.Path, c.TimeZone, c.DaylightSaving)) {
            return TImportLoad{};
        }
        // The choices replace what the preview found by itself, so they have to be taken before
        // the signature is noted and the points are loaded.
        preview.Take(LayoutFromText(LayoutText).Choices);
        Signatures.push_back(preview.Signature());
        return preview.Load(c, true);
    }
    // Confirms the time column the analysis found; the value columns are the others.
    bool AskDateTimeColumns(TCurve& c, TArrOfInt& newValueColumns) override {
        ++DateTimeColumnsAsked;
        // A negative number of columns would put the end of the range before its beginning; the
        // maximum turns it into an empty list.
        newValueColumns.assign(c.ValueColumn.begin(), c.ValueColumn.begin() + std::max(c.NumberOfValueColumns, 0));
        // Column 0 stands for no time column found, and then the question counts as cancelled.
        return c.TimeColumn != 0;
    }
    TDateOrder AskDateOrder(const std::string&, const std::string&) override { return TDateOrder::Unknown; }
    // The last value column.
    std::int32_t AskValueColumn(TCurve& c, std::int32_t preselect) override {
        // Notes the column offered and ignores it, so a test can tell the preselection from the
        // answer. At least one value column is needed for the index below.
        Preselected.push_back(preselect);
        return c.ValueColumn[static_cast<std::size_t>(c.NumberOfValueColumns - 1)];
    }
    bool AskDate(const std::string&, bool inName, TDateTime& date) override {
        // The date is left as it was preset, so a positive answer accepts the proposed day.
        DateAsked = true;
        DateInName = inName;
        PresetDate = date;
        return DateAnswer;
    }
    bool Confirm(const std::vector<TDocMessage>& before, const std::string& question, const std::string& title,
                 bool) override {
        // Messages handed over with the question are kept apart from those a TDocResult returns,
        // which lets a test see on which of the two ways a warning came.
        ShownBefore.insert(ShownBefore.end(), before.begin(), before.end());
        Confirmations.push_back(title + ": " + question);
        return ConfirmAnswer;
    }

    // The test sets this before the import; it decides for each file whether a layout or the
    // analysis reads it.
    std::string LayoutText;
    std::vector<std::string> Signatures;
    std::vector<std::int32_t> Preselected;
    int DateTimeColumnsAsked = 0;
    // The two answers are set by the test and default to yes; DateAsked and DateInName are written
    // by the call.
    bool DateAsked = false, DateInName = false, DateAnswer = true, ConfirmAnswer = true;
    TDateTime PresetDate = 0;
    std::vector<std::string> Confirmations;
    std::vector<TDocMessage> ShownBefore;
};

// Lines "2024-06-21 HH:MM:00<sep>value…" every step minutes from 10:00, one value column per entry of
// values (the n-th value of a column is value + n).
std::string Series(int lines, int step, const std::vector<double>& values, const std::string& heading = "",
                   char sep = ';', const std::string& date = "2024-06-21 ") {
    // Without a heading the text is data lines only, so several blocks can be joined into one
    // file.
    std::string text = heading.empty() ? "" : heading + "\n";
    for (int i = 0; i < lines; ++i) {
        const int minutes = 10 * 60 + i * step;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%02d:%02d:00", minutes / 60, minutes % 60);
        text += date + stamp;
        for (const double v : values) {
            text += sep + std::to_string(v + i);
        }
        text += "\n";
    }
    return text;
}

class TPlantDocumentTest : public ::testing::Test {
protected:
    // Declared first and therefore destroyed last, so the folder outlives the document that works
    // with its files.
    TTestFolder Folder{"document"};
    // Collects what the import shows by itself, as opposed to the messages returned in a
    // TDocResult.
    TRecordingMessages Messages;
    TPlantDocument Doc;
    TScriptedQuestions Questions;

    // Returns the full path, ready to be set as the path of a curve. An existing file of the same
    // name is replaced.
    std::string Write(const std::string& name, const std::string& text) {
        WriteText(Folder.Path() / name, text);
        return (Folder.Path() / name).string();
    }
    // Own PV data of 13 points every 5 minutes from 10:00, in W (1000 W, 1001 W, …).
    void LoadOwnPV() {
        Doc.OwnPVData.Path = Write("pv.csv", Series(13, 5, {1000}, "Time;Power"));
        const TDocResult r = Doc.LoadOwnPVData(Questions);
        // An ASSERT needs a void function and leaves only this helper, not the test that called
        // it. The helpers below return values and so use EXPECT.
        ASSERT_TRUE(r.OK);
        ASSERT_EQ(Doc.OwnPVData.Count, 13);
    }
    // The job the document writes for a plant of 4.2 kW, PV type 1, wind speed 2.5 m/s, read back.
    plenwick::TJobReadResult WrittenJob() {
        // These options are overwritten on each call; the constant air temperature is left to the
        // test.
        Doc.Options.WindSpeed = 2.5;
        Doc.Options.PVType = 1;
        Doc.Options.PVPeakPower = 4.2;
        const std::string path = (Folder.Path() / "Input.txt").string();
        EXPECT_TRUE(Doc.WriteJob(path));
        return plenwick::ReadJobFile(path, 1);
    }
    TMatchResult LoadWeather(TWeather weather, const std::string& text) {
        // The binding leads to the document's own curves: the path set through it is the one
        // LoadWeatherData reads, since that call is given only the kind of weather.
        const TWeatherBinding set = Doc.Weather(weather);
        set.Loaded.Init();
        set.Loaded.Path = Write("weather.csv", text);
        EXPECT_TRUE(Doc.LoadWeatherData(weather, Questions).OK);
        // Loading and matching are separate steps. The match puts the loaded points onto the times
        // of the own PV data, so a test loads those first.
        return Doc.MatchWeatherData(weather);
    }
};

TEST_F(TPlantDocumentTest, ImportAsksForTheValueColumnAndRemembersTheChoice) {
    TCurve c;
    // A column remembered from some other file. This file has no column 9; the number still
    // reaches the question as the preselection and is then replaced by the answer.
    std::int32_t column = 9;
    const TDocResult r = Doc.ImportFile(c, Write("two.csv", Series(5, 5, {1, 50}, "Time;A;B")), column, 0, Questions);
    ASSERT_TRUE(r.OK);
    EXPECT_EQ(Questions.Preselected, std::vector<std::int32_t>{9});
    ASSERT_EQ(c.NumberOfValueColumns, 2);
    EXPECT_EQ(column, c.ValueColumn[1]);
    EXPECT_EQ(c.YColumn, c.ValueColumn[1]);
    ASSERT_EQ(c.Count, 5);
    // Column B starts at 50 and rises by one per line, so the fifth point is 54; column A would
    // give 5.
    EXPECT_DOUBLE_EQ(c.Item[4].Y, 54);
    EXPECT_TRUE(r.Messages.empty());
}

TEST_F(TPlantDocumentTest, TimesWithoutDatesTakeTheDayFromTheNameOrTheAnswer) {
    std::string text = "Time;P\n";
    for (int h = 8; h < 12; ++h) {
        text += std::to_string(h) + ":00:00;" + std::to_string(h) + "\n";
    }
    const struct {
        const char* Name;
        bool Answer;
        bool InName;
        bool OK;
    } cases[] = {
        {"pv_2024-06-21.csv", true, true, true},
        {"pv.csv", true, false, true},
        {"pv.csv", false, false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.Name) + (k.Answer ? " answered" : " cancelled"));
        TScriptedQuestions q;
        q.DateAnswer = k.Answer;
        // The day proposed when the file name holds none.
        Doc.Options.OwnPVDate = EncodeDate(2023, 3, 4);
        TCurve c;
        std::int32_t column = 0;
        const TDocResult r = Doc.ImportFile(c, Write(k.Name, text), column, 1, q);
        // The date is asked for even when the name contains one; the name only decides which day
        // is proposed.
        EXPECT_TRUE(q.DateAsked);
        EXPECT_EQ(q.DateInName, k.InName);
        const TDateTime day = k.InName ? EncodeDate(2024, 6, 21) : EncodeDate(2023, 3, 4);
        EXPECT_DOUBLE_EQ(q.PresetDate, day);
        EXPECT_EQ(r.OK, k.OK);
        if (k.OK) {
            ASSERT_EQ(c.Count, 4);
            EXPECT_DOUBLE_EQ(std::floor(c.Item[0].X), day); // 08:00 local is still that day in UTC
            // The lines run from 8 to 11 o'clock, so first and last are three hours apart.
            EXPECT_NEAR(c.Item[3].X - c.Item[0].X, 3.0 / 24, 1e-9);
        } else {
            // A cancelled question leaves the curve empty rather than filled with times that have
            // no day.
            EXPECT_EQ(c.Count, 0);
        }
    }
}

TEST_F(TPlantDocumentTest, TimesThatDoNotIncreaseAreSortedOnlyWhenTheAnswerIsYes) {
    // The values number the lines in the order of their times, so after sorting 1 comes first and
    // 3 last.
    const std::string path =
        Write("back.csv", "Time;P\n2024-06-21 10:10:00;3\n2024-06-21 10:00:00;1\n2024-06-21 10:05:00;2\n");
    for (const bool yes : {false, true}) {
        TScriptedQuestions q;
        q.ConfirmAnswer = yes;
        TCurve c;
        std::int32_t column = 0;
        const TDocResult r = Doc.ImportFile(c, path, column, 0, q);
        ASSERT_EQ(q.Confirmations.size(), 1u);
        EXPECT_EQ(q.Confirmations[0], "Question: The times in file back.csv are not continuously "
                                      "increasing from line to line.\r\rShould I sort the lines for you?");
        EXPECT_EQ(r.OK, yes);
        if (yes) {
            ASSERT_EQ(c.Count, 3);
            EXPECT_DOUBLE_EQ(c.Item[0].Y, 1);
            EXPECT_DOUBLE_EQ(c.Item[2].Y, 3);
            // The range is taken again after the sorting; before it the first line held the latest
            // time.
            EXPECT_DOUBLE_EQ(c.XMin, c.Item[0].X);
        }
    }
}

// What the load has to say comes before the question, and is not said a second time after it.
TEST_F(TPlantDocumentTest, TheLoadsWarningsComeBeforeTheSortQuestion) {
    // The line with xx gives the warning and no point, which leaves three of the four lines. The
    // line at 10:00 after 10:10 brings up the sort question.
    const std::string path = Write("back_faulty.csv", "Time;P\n2024-06-21 10:10:00;3\n2024-06-21 10:15:00;xx\n"
                                                      "2024-06-21 10:00:00;1\n2024-06-21 10:05:00;2\n");
    TCurve c;
    std::int32_t column = 0;
    const TDocResult r = Doc.ImportFile(c, path, column, 0, Questions);
    ASSERT_EQ(Questions.Confirmations.size(), 1u);
    ASSERT_EQ(Questions.ShownBefore.size(), 1u);
    EXPECT_EQ(Questions.ShownBefore[0].Title, "Load back_faulty.csv");
    EXPECT_TRUE(r.OK);
    // The warning went out with the question, so returning it as well would show it twice.
    EXPECT_TRUE(r.Messages.empty());
    EXPECT_EQ(c.Count, 3);
}

TEST_F(TPlantDocumentTest, FewerThanTwoPointsAreRefusedWithTheMessageToShow) {
    TCurve c;
    std::int32_t column = 0;
    const std::string path = Write("one.csv", Series(1, 5, {7}, "Time;P"));
    const TDocResult r = Doc.ImportFile(c, path, column, 0, Questions);
    EXPECT_FALSE(r.OK);
    ASSERT_EQ(r.Messages.size(), 1u);
    // The import does not show this text itself; it goes back to the caller in the result.
    EXPECT_EQ(r.Messages[0],
              (TDocMessage{TMessageKind::Error, "Less than two items found in file\r\r" + path, "Error"}));
}

// Empty and short files read by the analysis, and by a remembered layout whose heading lies below
// their last line: read when they give two points, else refused with the message to show.
TEST_F(TPlantDocumentTest, ShortFilesAreReadOrRefusedAlsoWithALayoutReachingBeyondThem) {
    const struct {
        const char* name;
        std::int32_t analysed; // points the analysis reads
    } files[] = {{"empty.csv", 0},           {"line_break.csv", 0},       {"heading_only.csv", 0},
                 {"heading_one_row.csv", 0}, {"heading_two_rows.csv", 2}, {"heading_three_rows.csv", 3}};
    const std::string layout =
        "sep=,|order=MDY|kind=date+time|first=6|heading=5|cols=4|stamp=1|time=2|value=3|unit=W|tz=1|dst=1|offsets=1";
    // The first round runs without a layout and the second with it, over the same six files.
    for (const std::string& text : {std::string(), layout}) {
        Questions.LayoutText = text;
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(f.name) + (text.empty() ? "" : ", with the layout"));
            TCurve c;
            std::int32_t column = 0;
            const std::string path = std::string(TEST_DATA_DIR) + "/short/" + f.name;
            const TDocResult r = Doc.ImportFile(c, path, column, 1, Questions);
            const std::int32_t points = text.empty() ? f.analysed : 0; // the layout's data begin on line 6
            EXPECT_EQ(r.OK, points >= 2);
            if (points >= 2) {
                EXPECT_EQ(c.Count, points);
            } else if (!text.empty()) {
                ASSERT_EQ(r.Messages.size(), 1u);
                EXPECT_EQ(r.Messages[0].Text, "Less than two items found in file\r\r" + path);
            } else {
                // Without a layout the refusal is reported through the message display, with one
                // it comes back in the result. Both ways have to say it exactly once.
                EXPECT_EQ(Messages.TextsOf(TMessageKind::Error).size(), 1u) << "the import's own message";
            }
            // Emptied after each file, so that the count of one message holds for each of them.
            Messages.Clear();
        }
    }
    // One signature for each of the six files of the second round; in the first round the answer
    // returns before one is noted.
    EXPECT_EQ(Questions.Signatures, std::vector<std::string>(6, "heading:"));
}

TEST_F(TPlantDocumentTest, OwnPVDataAreReadInKilowattAndARefusedFileLeavesNoPoints) {
    LoadOwnPV();
    // The file holds watts: 1000 becomes 1.0 kW, and 1012 in the last line becomes 1.012 kW.
    EXPECT_DOUBLE_EQ(Doc.OwnPVData.Item[0].Y, 1.0);
    EXPECT_DOUBLE_EQ(Doc.OwnPVData.Item[12].Y, 1.012);
    EXPECT_EQ(Doc.OwnPVDataLoaded.Count, 13);
    // The step between points is in days: 5 minutes of 1440.
    EXPECT_NEAR(Doc.OwnPVData.DXMain, 5.0 / 1440, 1e-9);
    // Set by hand, so that the failed load below has something to reset: an expected power must
    // not outlive the data it was simulated for.
    Doc.Simulated = true;
    Doc.OwnPVData.Path = Write("empty.csv", "nothing to read here\n");
    EXPECT_FALSE(Doc.LoadOwnPVData(Questions).OK);
    EXPECT_EQ(Doc.OwnPVData.Count, 0);
    EXPECT_EQ(Doc.OwnPVDataLoaded.Count, 0);
    EXPECT_FALSE(Doc.Simulated);
}

TEST_F(TPlantDocumentTest, WeatherIsMatchedOntoTheOwnPVTimes) {
    LoadOwnPV();
    // Air temperature every 10 minutes: 20, 21, … °C.
    const TMatchResult m = LoadWeather(TWeather::Temperature, Series(7, 10, {20}, "Time;T"));
    EXPECT_EQ(m.Outcome, TMatchOutcome::Matched);
    EXPECT_TRUE(m.Result.Messages.empty());
    // Seven values every 10 minutes and 13 points every 5 minutes both span 10:00 to 11:00, so
    // each own PV time gets a temperature.
    ASSERT_EQ(Doc.TemperatureData.Count, 13);
    EXPECT_TRUE(Doc.TemperatureData.OK);
    EXPECT_DOUBLE_EQ(Doc.TemperatureData.Item[1].X, Doc.OwnPVData.Item[1].X);
    EXPECT_NEAR(Doc.TemperatureData.Item[1].Y, 20.5, 1e-9); // 10:05, between 10:00 and 10:10
    // The temperature data replace the constant air temperature, but not when that same set is
    // passed as the second argument. Wind speed has no data, so its constant stays in use.
    EXPECT_TRUE(Doc.ConstantReplaced(TConstantField::Temperature, TWeather::WindSpeed));
    EXPECT_FALSE(Doc.ConstantReplaced(TConstantField::Temperature, TWeather::Temperature));
    EXPECT_FALSE(Doc.ConstantReplaced(TConstantField::WindSpeed, TWeather::Temperature));
}

TEST_F(TPlantDocumentTest, WeatherOfAnotherPeriodIsSaidAndModuleTemperatureRemovesTheOwnPVData) {
    LoadOwnPV();
    const std::string otherDay = Series(7, 10, {20}, "Time;T", ';', "2024-07-01 ");
    TMatchResult m = LoadWeather(TWeather::Temperature, otherDay);
    // Without an overlap the air temperature can fall back on the constant, so the own PV data
    // stay.
    EXPECT_EQ(m.Outcome, TMatchOutcome::NoOverlap);
    EXPECT_FALSE(m.OwnPVRemoved);
    ASSERT_EQ(m.Result.Messages.size(), 1u);
    EXPECT_EQ(
        m.Result.Messages[0],
        (TDocMessage{TMessageKind::Info, "No time overlap between temperature data and own PV data", "Information"}));
    // Seven points, not 13: the set was not put onto the own PV times.
    EXPECT_EQ(Doc.TemperatureData.Count, 7) << "shown as read";
    // The same file as module temperature has a harder effect, as the own PV data are emptied.
    // Code that goes on after a match has to look at OwnPVRemoved.
    m = LoadWeather(TWeather::ModuleTemperature, otherDay);
    EXPECT_EQ(m.Outcome, TMatchOutcome::NoOverlap);
    EXPECT_TRUE(m.OwnPVRemoved);
    EXPECT_EQ(Doc.OwnPVData.Count, 0);
}

TEST_F(TPlantDocumentTest, RematchingTakesTheSetsWithDataInTheirOrderAndStopsWhereTheOwnPVDataWentAway) {
    LoadOwnPV();
    const std::string sameDay = Series(7, 10, {20}, "Time;T");
    for (const TWeather weather :
         {TWeather::Temperature, TWeather::ModuleTemperature, TWeather::GlobalTiltedIrradiance}) {
        ASSERT_EQ(LoadWeather(weather, sameDay).Outcome, TMatchOutcome::Matched);
    }
    using TOutcomes = std::vector<std::pair<TWeather, TMatchOutcome>>;
    // Reduces each result to its kind and outcome, so one comparison checks which sets were taken,
    // their order and how each ended.
    const auto outcomes = [](const std::vector<std::pair<TWeather, TMatchResult>>& results) {
        TOutcomes o;
        for (const auto& [weather, match] : results) {
            o.emplace_back(weather, match.Outcome);
        }
        return o;
    };
    // The sets without data (wind speed, measured GHI) are left out.
    EXPECT_EQ(outcomes(Doc.RematchWeather()), (TOutcomes{{TWeather::Temperature, TMatchOutcome::Matched},
                                                         {TWeather::ModuleTemperature, TMatchOutcome::Matched},
                                                         {TWeather::GlobalTiltedIrradiance, TMatchOutcome::Matched}}));
    // The own PV data moved a day on: the module temperature of the day before empties them.
    for (std::int32_t i = 0; i < Doc.OwnPVData.Count; ++i) {
        // One day is 1 in this unit, so the times keep their spacing and leave the period of the
        // weather data.
        Doc.OwnPVData.Item[static_cast<std::size_t>(i)].X += 1;
    }
    // Writing to the items directly does not touch the range the curve keeps, so it is refreshed
    // before the matching.
    Doc.OwnPVData.SetXMinMax();
    // The order matters: the air temperature finds no overlap and leaves the PV data, the module
    // temperature then empties them, and the tilted irradiance has nothing left to be matched
    // onto.
    const std::vector<std::pair<TWeather, TMatchResult>> moved = Doc.RematchWeather();
    EXPECT_EQ(outcomes(moved), (TOutcomes{{TWeather::Temperature, TMatchOutcome::NoOverlap},
                                          {TWeather::ModuleTemperature, TMatchOutcome::NoOverlap},
                                          {TWeather::GlobalTiltedIrradiance, TMatchOutcome::Skipped}}));
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_FALSE(moved[0].second.OwnPVRemoved);
    EXPECT_TRUE(moved[1].second.OwnPVRemoved);
    EXPECT_EQ(Doc.OwnPVData.Count, 0);
}

TEST_F(TPlantDocumentTest, TheJobCarriesTheMatchedTemperatureAndTheConstantWindSpeed) {
    LoadOwnPV();
    LoadWeather(TWeather::Temperature, Series(7, 10, {20}, "Time;T"));
    const plenwick::TJobReadResult job = WrittenJob();
    ASSERT_EQ(job.Kind, plenwick::TJobKind::Simulate) << job.Error.What;
    // The job has one record for each point of the own PV data, not for each of the seven
    // temperatures.
    ASSERT_EQ(job.Job.Time.size(), 13u);
    EXPECT_EQ(job.Job.Stamp(1), "2024-06-21 10:05:00");
    EXPECT_NEAR(job.Job.AirTemperature[1], 20.5, 1e-6);
    // Record 12 is at 11:00, where the seventh temperature stands: 20 + 6 = 26.
    EXPECT_NEAR(job.Job.AirTemperature[12], 26, 1e-6);
    EXPECT_DOUBLE_EQ(job.Job.WindSpeed[5], 2.5);
    EXPECT_DOUBLE_EQ(job.Job.Header.PeakPower, 4.2);
}

// Air temperature of one of three days: the job takes it on its day and the plant's constant on the
// others, and the cover is said.
TEST_F(TPlantDocumentTest, WeatherOfOneDayOfThreeLeavesTheOtherDaysToTheConstant) {
    // Only the first block has a heading; the other two continue the same file, giving three
    // points on each of three days.
    Doc.OwnPVData.Path = Write("pv3.csv", Series(3, 5, {1000}, "Time;Power", ';', "2024-06-20 ") +
                                              Series(3, 5, {1000}, "", ';', "2024-06-21 ") +
                                              Series(3, 5, {1000}, "", ';', "2024-06-22 "));
    ASSERT_TRUE(Doc.LoadOwnPVData(Questions).OK);
    ASSERT_EQ(Doc.OwnPVData.Count, 9);
    // The default date of the series is 21 June, the middle day.
    const TMatchResult m = LoadWeather(TWeather::Temperature, Series(3, 5, {20}, "Time;T"));
    ASSERT_EQ(m.Outcome, TMatchOutcome::Matched);
    // A partial cover still counts as matched, so the message is the only sign that the constant
    // fills the rest.
    ASSERT_EQ(m.Result.Messages.size(), 1u);
    EXPECT_EQ(m.Result.Messages[0].Text, "The air temperature data cover 1 of 3 days of the own PV data; the constant "
                                         "air temperature of the panel is used for the rest.");
    Doc.Options.Temperature = 7.5;
    const plenwick::TJobReadResult job = WrittenJob();
    ASSERT_EQ(job.Job.Time.size(), 9u);
    // Records 3 to 5 belong to 21 June and take 20, 21 and 22 from the file; the three before and
    // the three after take the constant.
    const double expected[] = {7.5, 7.5, 7.5, 20, 21, 22, 7.5, 7.5, 7.5};
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_NEAR(job.Job.AirTemperature[i], expected[i], 1e-6) << "record " << i;
    }
}

TEST_F(TPlantDocumentTest, TheLegendNamesTheCorrectionAndTheInverterLimitThatApply) {
    // The correction is named only when it is switched on and there are measured data, and a limit
    // of 0 means none. The limit is shown with at most two decimals and no trailing zeros: 5.004
    // gives 5 and 12.345 gives 12.35.
    const struct {
        bool Correct;
        bool MeasuredGHI;
        double Limit;
        const char* Legend;
    } cases[] = {
        {false, false, 0, "Expected"},
        {true, false, 0, "Expected"},
        {true, true, 0, "Expected, corrected with measured GHI"},
        {false, true, 4.6, "Expected, clipped at 4.6 kW"},
        {true, true, 5.004, "Expected, corrected with measured GHI, clipped at 5 kW"},
        {false, false, 12.345, "Expected, clipped at 12.35 kW"},
    };
    for (const auto& k : cases) {
        Doc.Options.CorrectWithMeasuredGHIData = k.Correct;
        Doc.Options.MaxInverterPower = k.Limit;
        // Empties the set, since a point added for an earlier case would otherwise still count.
        Doc.MeasuredGHIData.Init();
        if (k.MeasuredGHI) {
            Doc.MeasuredGHIData.AddItem(1, 500);
        }
        EXPECT_EQ(Doc.ExpectedLegend(), k.Legend);
    }
}

// Plenwick's answer for the own PV times: power p(i), plane irradiance and GHI g(i).
class TResultsTest : public TPlantDocumentTest {
protected:
    // Writes the three files ReadSimulatedData looks for, with tabs and no heading. Each value
    // rises by one per line, so a power of 2 runs from 2 to 14 over the 13 points.
    void WriteResults(double power, double irradiance, double ghi) {
        Write("Output.txt", Series(13, 5, {power}, "", '\t'));
        Write("PV_Irradiation.txt", Series(13, 5, {irradiance}, "", '\t'));
        Write("GHI.txt", Series(13, 5, {ghi}, "", '\t'));
    }
    // File names are appended directly to this directory, so it has to end with a slash.
    std::string Dir() const { return Folder.Path().string() + "/"; }
    // Own PV data, measured GHI half the simulated one (400 + i against 800 + 2i would be exact; 200 + i is
    // near), results, and the correction with measured GHI switched on; no inverter loss or limit.
    void CorrectWithMeasuredGHI() {
        // The own PV data come first because the measured GHI is matched onto their times.
        LoadOwnPV();
        LoadWeather(TWeather::MeasuredGHI, Series(13, 5, {200}, "Time;GHI"));
        WriteResults(2, 500, 400);
        // At 100 percent efficiency and a limit far above the highest power, 14, the result
        // differs from the file by the GHI factor alone.
        Doc.Options.InverterEfficiency = 100;
        Doc.Options.MaxInverterPower = 100;
        Doc.Options.CorrectWithMeasuredGHIData = true;
    }
};

TEST_F(TResultsTest, TheExpectedPowerTakesTheInverterEfficiencyAndLimitAndIsSaved) {
    LoadOwnPV();
    WriteResults(2, 500, 400);
    Doc.Options.InverterEfficiency = 90;
    Doc.Options.MaxInverterPower = 11.5;
    const TResultsRead read = Doc.ReadSimulatedData(Dir());
    ASSERT_TRUE(read.Result.OK);
    // The correction is not switched on, so no factors are returned although GHI results exist.
    EXPECT_FALSE(read.GHIFactors);
    ASSERT_EQ(Doc.SimulatedPVData.Count, 13);
    // The efficiency is a percentage and is applied before the limit: 2 × 0.9 = 1.8 for the first
    // point.
    EXPECT_NEAR(Doc.SimulatedPVData.Item[0].Y, 2 * 0.9, 1e-9);
    EXPECT_NEAR(Doc.SimulatedPVData.Item[10].Y, 12 * 0.9, 1e-9);
    EXPECT_NEAR(Doc.SimulatedPVData.Item[12].Y, 11.5, 1e-9); // 14 × 0.9 is above the inverter's limit
    EXPECT_TRUE(fs::exists(Folder.Path() / "PV_Power_simulated.txt"));
}

TEST_F(TResultsTest, ResultsThatCannotBeReadLeaveNoExpectedPowerOfAnEarlierJob) {
    LoadOwnPV();
    WriteResults(2, 500, 400);
    Doc.Options.MaxInverterPower = 100;
    // A complete reading first, so that there is an expected power that could wrongly survive the
    // failure below.
    ASSERT_TRUE(Doc.ReadSimulatedData(Dir()).Result.OK);
    Doc.Simulated = true;
    ASSERT_EQ(Doc.SimulatedPVData.Count, 13);
    // One missing file of the set is enough to refuse the whole result.
    fs::remove(Folder.Path() / "PV_Irradiation.txt");
    const TDocResult r = Doc.ReadSimulatedData(Dir()).Result;
    EXPECT_FALSE(r.OK);
    ASSERT_FALSE(r.Messages.empty());
    EXPECT_EQ(r.Messages.back().Text,
              "The results of the job in " + Dir() +
                  "Input.txt cannot be read: PV_Irradiation.txt holds no readable time series.");
    EXPECT_EQ(Doc.SimulatedPVData.Count, 0);
    EXPECT_FALSE(Doc.Simulated);
}

// Own PV data with an hour given twice (the local times of the autumn change read as one) make
// Plenwick's results repeat it too: they are read as written, never the subject of a question.
TEST_F(TResultsTest, ResultsWithRepeatedTimesAreReadWithoutAQuestion) {
    LoadOwnPV();
    // The times run 10:00, 10:05 and then start again at 10:00, so the series goes back once and
    // two times occur twice.
    const std::string repeated = Series(2, 5, {2}, "", '\t') + Series(11, 5, {2}, "", '\t');
    Write("Output.txt", repeated);
    Write("PV_Irradiation.txt", repeated);
    // A sort question would be answered with no, and the reading would then fail.
    Questions.ConfirmAnswer = false;
    const TResultsRead read = Doc.ReadSimulatedData(Dir());
    EXPECT_TRUE(read.Result.OK);
    EXPECT_TRUE(Questions.Confirmations.empty());
    // All 13 lines are kept, the repeated times included; the results stay in step with the own PV
    // data line by line.
    EXPECT_EQ(Doc.SimulatedPVPower.Count, 13);
    EXPECT_TRUE(Messages.Messages.empty());
}

TEST_F(TResultsTest, TheModuleEfficiencyCurveScalesThePowerByThePlaneIrradiance) {
    LoadOwnPV();
    WriteResults(2, 100, 400); // plane irradiance 100, 101, … W/m²
    Doc.Options.ModuleEfficiencyCurvePath = Write("module.txt", "100 0.9\n500 1\n1000 1.02\n");
    Doc.Options.UseModuleEfficiencyCurve = true;
    Doc.Options.InverterEfficiency = 100;
    Doc.Options.MaxInverterPower = 100;
    // The curve is loaded by its own call. The option only says that it is to be used, so both
    // have to be in place before the results are read.
    ASSERT_TRUE(Doc.LoadModuleEfficiencyCurve());
    ASSERT_TRUE(Doc.ReadSimulatedData(Dir()).Result.OK);
    EXPECT_NEAR(Doc.SimulatedPVData.Item[0].Y, 2 * 0.9, 1e-9);
    // Between 100 and 500 W/m² the efficiency rises from 0.9 to 1, so at 104 it is 0.9 + 0.1 × 4 /
    // 400 = 0.901, and the power 6 becomes 5.406.
    EXPECT_NEAR(Doc.SimulatedPVData.Item[4].Y, 6 * (0.9 + 0.1 * 4 / 400), 1e-9); // 104 W/m² on the line
    Doc.Options.InverterEfficiencyCurvePath = (Folder.Path() / "missing.txt").string();
    // A curve file that cannot be read gives false and an empty curve.
    EXPECT_FALSE(Doc.LoadInverterEfficiencyCurve());
    EXPECT_EQ(Doc.InverterEfficiencyCurve.Count, 0);
}

TEST_F(TResultsTest, MeasuredGHICorrectsTheIrradianceAndThePower) {
    CorrectWithMeasuredGHI();
    const TResultsRead read = Doc.ReadSimulatedData(Dir());
    ASSERT_TRUE(read.Result.OK);
    ASSERT_TRUE(read.GHIFactors) << (read.Result.Messages.empty() ? "" : read.Result.Messages[0].Text);
    ASSERT_EQ(read.GHIFactors->size(), 13u);
    EXPECT_NEAR((*read.GHIFactors)[3], 203.0 / 403.0, 1e-9);
    EXPECT_NEAR(Doc.SimulatedPVInsolationData.Item[3].Y, 503 * 203.0 / 403.0, 1e-9);
    EXPECT_NEAR(Doc.SimulatedPVData.Item[3].Y, 5 * 203.0 / 403.0, 1e-9);
    EXPECT_TRUE(fs::exists(Folder.Path() / "PV_Irradiation_GHI_corrected.txt"));
}

TEST_F(TResultsTest, AveragingOverMeasuredStepsNoLongerThanTheOwnIsRefusedAndSaid) {
    LoadOwnPV();
    // The measured GHI has the same 5 minute step as the own PV data, so there is no longer
    // interval to average the simulated values over.
    LoadWeather(TWeather::MeasuredGHI, Series(13, 5, {200}, "Time;GHI"));
    WriteResults(2, 500, 400);
    Doc.Options.CorrectWithMeasuredGHIData = true;
    Doc.Options.AverageGHITimeIntervals = true;
    TResultsRead read = Doc.ReadSimulatedData(Dir());
    EXPECT_FALSE(read.Result.OK);
    // The flag sets this refusal apart from results that cannot be read, so a caller can offer to
    // go on without the averaging.
    EXPECT_TRUE(read.AveragingImpossible);
    ASSERT_EQ(read.Result.Messages.size(), 1u);
    EXPECT_EQ(read.Result.Messages[0].Title, "Information");
    EXPECT_NE(read.Result.Messages[0].Text.find("Averaging simulated GHI data over smaller intervals not possible."),
              std::string::npos);
    // Without the averaging the same results give the corrected power.
    Doc.Options.AverageGHITimeIntervals = false;
    // The refusal does not spoil the results already read, so the expected power can be derived
    // after the option is changed.
    read = Doc.DeriveFromResults(Dir());
    EXPECT_TRUE(read.Result.OK);
    EXPECT_TRUE(read.GHIFactors);
}

// Without a window to ask, the impossible averaging is switched off and the correction applied without it;
// the refusal stays the first message.
TEST_F(TResultsTest, WithoutAWindowTheImpossibleAveragingIsSwitchedOffAndTheCorrectionApplied) {
    CorrectWithMeasuredGHI();
    Doc.Options.AverageGHITimeIntervals = true;
    // The results have to be read before anything is derived from them; here that first reading
    // ends with the refusal.
    ASSERT_FALSE(Doc.ReadSimulatedData(Dir()).Result.OK);
    const TResultsRead read = Doc.DeriveSwitchingOffImpossibleAveraging(Dir());
    EXPECT_TRUE(read.Result.OK);
    // Stays set although the result is good, so a caller can still tell that the averaging was
    // given up.
    EXPECT_TRUE(read.AveragingImpossible);
    // The option itself is changed in the document, not just left aside for this one call.
    EXPECT_FALSE(Doc.Options.AverageGHITimeIntervals);
    ASSERT_TRUE(read.GHIFactors);
    ASSERT_FALSE(read.Result.Messages.empty());
    EXPECT_NE(read.Result.Messages[0].Text.find("Averaging simulated GHI data over smaller intervals not possible."),
              std::string::npos);
    EXPECT_NEAR(Doc.SimulatedPVData.Item[3].Y, 5 * 203.0 / 403.0, 1e-9);
}

TEST_F(TResultsTest, SimulatedGHIAtOtherTimesLeavesTheIrradianceUncorrected) {
    LoadOwnPV();
    LoadWeather(TWeather::MeasuredGHI, Series(13, 5, {200}, "Time;GHI"));
    WriteResults(2, 500, 400);
    // Replaces the GHI file with one of the next day, while power and irradiance keep the right
    // times.
    Write("GHI.txt", Series(13, 5, {400}, "", '\t', "2024-06-22 "));
    Doc.Options.InverterEfficiency = 100;
    Doc.Options.MaxInverterPower = 100;
    Doc.Options.CorrectWithMeasuredGHIData = true;
    const TResultsRead read = Doc.ReadSimulatedData(Dir());
    // The mismatch costs the correction but not the expected power, so the result is good and
    // carries a message.
    ASSERT_TRUE(read.Result.OK);
    EXPECT_FALSE(read.GHIFactors);
    ASSERT_EQ(read.Result.Messages.size(), 1u);
    EXPECT_EQ(read.Result.Messages[0].Text, "The measured GHI data do not match the simulated time points.\r\rThe "
                                            "correction with measured GHI is not applied.");
    EXPECT_NEAR(Doc.SimulatedPVData.Item[3].Y, 5, 1e-9);
}

} // namespace
