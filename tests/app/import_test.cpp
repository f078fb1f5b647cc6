// The interactive import: files whose layout the analysis settles, the column and value questions
// with their remembered answers, the day question, the retry with commas, and the checks after
// loading.
#include "import_fixture.h"
#include "udate.h"

#include "My/curve.h"

#include <QLineEdit>
#include <algorithm>

using namespace sunvera;

namespace {
// Loads small data files through the window's analysing import and checks the curve, the questions
// asked and the messages shown. A test first sets remembered settings and queues its answers, then
// calls Import, which runs the load and returns its status; 0 means success. The curve receives
// the data and the layout found, while column carries the remembered value column in and the
// chosen one out. The inherited TearDown fails a test that leaves a queued answer unused or the
// busy cursor set.
class TImport : public TImportFixture {
protected:
    // Imports name as own PV data (data type 1) in UTC+1 with daylight saving.
    std::int32_t Import(const std::string& name, std::int32_t dataType = 1) {
        curve.TimeZone = 1;
        curve.DaylightSaving = true;
        curve.ShiftTimeToUTC = true;
        // No test expects -7, so where 0 or 1 is expected, a load that returns without setting the
        // status is noticed.
        std::int32_t status = -7;
        frm->LoadDataFileWithAnalysis(curve, Data(name), column, dataType, status);
        return status;
    }

    TCurve curve;
    // 0 stands for no remembered column. Tests that need a preselected button set it before
    // Import.
    std::int32_t column = 0;
};
} // namespace

TEST_F(TImport, DateAndTimeFoundAsksNothing) {
    EXPECT_EQ(Import("date_time_one_value.csv"), 0);
    EXPECT_TRUE(dialogs.TimeColumnQueries.empty());
    EXPECT_TRUE(dialogs.ValueColumnQueries.empty());
    EXPECT_EQ(curve.Count, 16);
    EXPECT_EQ(curve.Path, Data("date_time_one_value.csv"));
    EXPECT_EQ(curve.Separators, "; \t");
    EXPECT_EQ(curve.IgnoreCharacters, "\"");
    EXPECT_TRUE(curve.UseDate);
    EXPECT_TRUE(curve.UseTime);
    EXPECT_EQ(curve.XColumn, 0);
    // File columns count from 1: date and time take columns 1 and 2, so the first value column is
    // 3.
    EXPECT_EQ(curve.YColumn, 3);
    EXPECT_EQ(column, 0) << "one value column leaves the remembered column alone";
    // 12:00 summer time in UTC+1 is 10:00 UTC.
    EXPECT_NEAR(curve.Item[0].X, At(2019, 7, 8, 10), 1e-9);
    EXPECT_EQ(curve.Item[15].Y, 1650);
    EXPECT_NEAR(curve.XMin, At(2019, 7, 8, 10), 1e-9);
    // Sixteen points five minutes apart span 15 * 5 = 75 minutes, from 10:00 to 11:15 UTC.
    EXPECT_NEAR(curve.XMax, At(2019, 7, 8, 11, 15), 1e-9);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TImport, SeveralValueColumnsAskWhichOneAndRememberIt) {
    column = 4;
    dialogs.AnswerValueColumn(5);
    EXPECT_EQ(Import("three_value_columns.csv"), 0);
    ASSERT_EQ(dialogs.ValueColumnQueries.size(), 1U);
    const TValueColumnsQuery& query = dialogs.ValueColumnQueries[0];
    EXPECT_EQ(query.Caption, "Open " + Data("three_value_columns.csv"));
    EXPECT_EQ(query.Message, "Column 1: Date\rColumn 2: Time\r\rColumn 3: P1/W (first value 100)\r"
                             "Column 4: P2/W (first value 200)\rColumn 5: P3/W (first value 300)\r\r"
                             "Which of the value columns should be used?");
    // The text is split at each \r, and the two empty lines count too: 2 time columns, 1 empty, 3
    // value columns, 1 empty and the question make 8.
    EXPECT_EQ(query.MessageLines, 8);
    EXPECT_EQ(query.Columns, (TArrOfInt{3, 4, 5}));
    // Preselected is a position in Columns counted from 0, not a column number: column 4 is at
    // position 1 of {3, 4, 5}.
    EXPECT_EQ(query.Preselected, 1) << "the button of the remembered column 4";
    ASSERT_FALSE(query.Lines.empty());
    EXPECT_EQ(query.Lines[0], "Date;Time;P1/W;P2/W;P3/W");
    EXPECT_EQ(curve.YColumn, 5);
    EXPECT_EQ(column, 5);
    EXPECT_EQ(curve.Item[0].Y, 300);
    EXPECT_TRUE(dialogs.TimeColumnQueries.empty());
}

// Escape in the value question chooses no column: nothing is read and nothing is said.
TEST_F(TImport, ACancelledValueQuestionReadsNothingSilently) {
    column = 4;
    // 0 is the answer of a cancelled question. It must not be stored as the remembered column,
    // which the check for 4 below proves.
    dialogs.AnswerValueColumn(0);
    EXPECT_NE(Import("three_value_columns.csv"), 0);
    EXPECT_EQ(curve.Count, 0);
    EXPECT_EQ(column, 4) << "the remembered column stays";
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(TImport, TimeOnlyFileAsksForColumnsThenForTheDayFromItsName) {
    // Entry 0 is unused, so entry 1 belongs to file column 1. The entries 0 for columns 1 and 3
    // are meanings never chosen.
    frm->Document().Options.ColumnMeaning[1] = {0, 0, 1, 0, 10, 3, 1};
    // A remembered day that differs from the one in the file name, to show that the name wins as
    // the preset of the calendar.
    frm->Document().Options.OwnPVDate = EncodeDate(2020, 1, 1);
    dialogs.AcceptTimeColumns();
    // The answer is a day later than the date in the name, so the checks below can tell the chosen
    // day from the preset one.
    dialogs.AnswerDate(QDate(2019, 7, 9));
    EXPECT_EQ(Import("pv_2019-07-08_times_only.csv"), 0);

    ASSERT_EQ(dialogs.TimeColumnQueries.size(), 1U);
    const TTimeColumnsQuery& query = dialogs.TimeColumnQueries[0];
    EXPECT_EQ(query.Caption, "Open " + Data("pv_2019-07-08_times_only.csv"));
    EXPECT_EQ(query.Message, "Column 1: time\rChoose the columns that contain the date, if any.");
    // Never-chosen meanings become "none"; the time column is marked "full time".
    EXPECT_EQ(query.Codes, (TColumnCodes{9, 1, 1, 10, 3, 1}));
    EXPECT_EQ(query.Lines.size(), 13U);

    ASSERT_EQ(dialogs.Calendars.size(), 1U);
    EXPECT_EQ(dialogs.Calendars[0].Date, QDate(2019, 7, 8)) << "preset with the date in the file name";
    EXPECT_EQ(dialogs.Calendars[0].Title, "Select day");
    EXPECT_EQ(dialogs.Calendars[0].OkCaption, "&OK");
    EXPECT_EQ(dialogs.Calendars[0].CancelCaption, "&Cancel");
    EXPECT_EQ(frm->Document().Options.OwnPVDate, EncodeDate(2019, 7, 9));
    EXPECT_EQ(frm->Document().Options.ColumnMeaning[1][1], 9);
    // The file has no dates, yet UseDate is set, because the chosen day is added to each time
    // through DateToAdd.
    EXPECT_TRUE(curve.UseDate);
    EXPECT_EQ(curve.DateToAdd, EncodeDate(2019, 7, 9));
    EXPECT_EQ(curve.YColumn, 2);
    EXPECT_NEAR(curve.Item[0].X, At(2019, 7, 9, 10), 1e-9);
    EXPECT_EQ(curve.Item[0].Y, 230);
}

TEST_F(TImport, CancelledDayQuestionEmptiesTheCurve) {
    dialogs.AcceptTimeColumns();
    dialogs.AnswerDate(std::nullopt);
    // Unlike the single-point file further down, which keeps its point, a cancelled day leaves
    // neither points nor a path in the curve.
    EXPECT_EQ(Import("pv_2019-07-08_times_only.csv"), 1);
    EXPECT_EQ(curve.Count, 0);
    EXPECT_TRUE(curve.Path.empty());
    // The date from the name is stored before the question is asked, so cancelling does not undo
    // it.
    EXPECT_EQ(frm->Document().Options.OwnPVDate, EncodeDate(2019, 7, 8)) << "the date found in the name is kept";
    EXPECT_TRUE(Errors().empty());
}

// Year, month, day and hour columns in this order are read without a question.
TEST_F(TImport, SeparateYearMonthDayHourColumnsAreFoundWithoutAQuestion) {
    EXPECT_EQ(Import("separate_date_parts.csv"), 0);
    EXPECT_TRUE(dialogs.TimeColumnQueries.empty());
    ASSERT_GT(curve.Count, 0);
    // 06:00 local summer time is 04:00 UTC.
    EXPECT_NEAR(curve.Item[0].X, At(2019, 7, 8, 4), 1e-9);
    EXPECT_EQ(curve.Item[0].Y, 900);
    EXPECT_TRUE(Errors().empty());
}

// Hour, day, month and year in an order the detection does not take: the column question marks them.
TEST_F(TImport, SeparateDatePartsAreMarkedAndLeaveTheValueColumns) {
    // One code per file column: 5 hour, 4 day, 3 month, 2 year, and 1 for none. Columns 5 and 6
    // thus stay free, and of these only column 5 holds values.
    dialogs.AnswerTimeColumns(TColumnCodes{5, 4, 3, 2, 1, 1});
    EXPECT_EQ(Import("hour_day_month_year.csv", 2), 0);
    ASSERT_EQ(dialogs.TimeColumnQueries.size(), 1U);
    EXPECT_EQ(dialogs.TimeColumnQueries[0].Message, "Choose the columns that contain the date, if any, and the time.");
    EXPECT_TRUE(dialogs.ValueColumnQueries.empty()) << "only column 5 is left as value column";
    // The marked columns already give a full date, so no day has to be asked for.
    EXPECT_TRUE(dialogs.Calendars.empty());
    EXPECT_EQ(curve.YearColumn, 4);
    EXPECT_EQ(curve.MonthColumn, 3);
    EXPECT_EQ(curve.DayColumn, 2);
    EXPECT_EQ(curve.HourColumn, 1);
    EXPECT_TRUE(curve.UseDate);
    EXPECT_TRUE(curve.UseTime);
    EXPECT_EQ(curve.ValueColumn, (TArrOfInt{5}));
    EXPECT_EQ(curve.YColumn, 5);
    EXPECT_NEAR(curve.Item[0].X, At(2019, 7, 8, 4), 1e-9);
    EXPECT_EQ(curve.Item[0].Y, 900);
    // The answers are remembered per data type: this import ran as type 2, so they land in entry 2
    // and not in that of own PV data.
    const auto& remembered = frm->Document().Options.ColumnMeaning[2];
    EXPECT_EQ((std::vector<std::int32_t>(remembered.begin() + 1, remembered.end())),
              (std::vector<std::int32_t>{5, 4, 3, 2, 1, 1}));
}

TEST_F(TImport, ColumnMarkedValueLeavesTheValueColumnsToo) {
    // With the power column marked no value column is left, and the comma pass finds no field.
    dialogs.AnswerTimeColumns(TColumnCodes{5, 4, 3, 2, 10, 1});
    EXPECT_EQ(Import("hour_day_month_year.csv"), 1);
    // The pass with commas also fails, but it does not put the column question a second time.
    EXPECT_EQ(dialogs.TimeColumnQueries.size(), 1U);
    EXPECT_EQ(curve.Separators, ", \t");
    ASSERT_EQ(Errors().size(), 1U);
    EXPECT_NE(Errors()[0].find(" holds no time series: no line has a date or time and a number."), std::string::npos);
}

TEST_F(TImport, CancelledColumnQuestionFails) {
    dialogs.AnswerTimeColumns(std::nullopt);
    // Cancelling gives a failure status without an error box, since the user ended the import
    // himself.
    EXPECT_EQ(Import("hour_day_month_year.csv"), 1);
    EXPECT_EQ(curve.Count, 0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TImport, CommaSeparatedFileIsReadOnTheSecondPass) {
    EXPECT_EQ(Import("comma_separated.csv"), 0);
    // The comma among the separators shows that the second pass took over; files settled in the
    // first pass keep "; \t".
    EXPECT_EQ(curve.Separators, ", \t");
    EXPECT_EQ(curve.ValueColumn, (TArrOfInt{3}));
    EXPECT_EQ(curve.Count, 12);
    EXPECT_NEAR(curve.Item[1].X, At(2019, 7, 8, 10, 5), 1e-9);
    EXPECT_EQ(curve.Item[1].Y, 1501);
    EXPECT_TRUE(dialogs.TimeColumnQueries.empty());
}

TEST_F(TImport, NoValueColumnAfterBothPassesIsReported) {
    EXPECT_EQ(Import("dates_and_times_only.txt"), 1);
    // Comparing the whole list also proves that two failed passes lead to one message, not two.
    EXPECT_EQ(Errors(), std::vector<std::string>{"No column with values was found."});
    ASSERT_FALSE(messages.Messages.empty());
    EXPECT_EQ(messages.Messages.back().Title, "Load " + Data("dates_and_times_only.txt"));
}

TEST_F(TImport, OnePointIsTooLittle) {
    EXPECT_EQ(Import("one_point.csv"), 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Less than two items found in file\r\r" + Data("one_point.csv")});
    EXPECT_EQ(curve.Count, 1) << "the point read stays";
}

TEST_F(TImport, TimesRunningBackAreSortedOnRequest) {
    // Queued before the import, because the question comes up while the file is being loaded.
    messages.Answer(true);
    EXPECT_EQ(Import("times_jump_back.csv"), 0);
    ASSERT_EQ(messages.Questions.size(), 1U);
    EXPECT_EQ(messages.Questions[0].Text, "The times in file times_jump_back.csv are not continuously increasing "
                                          "from line to line.\r\rShould I sort the lines for you?");
    EXPECT_EQ(messages.Questions[0].Title, "Question");
    EXPECT_TRUE(messages.Questions[0].DefaultYes);
    ASSERT_EQ(curve.Count, 12);
    // Checks just the first Count items. The comparison finds steps backwards, so equal times
    // would still pass as sorted.
    EXPECT_TRUE(std::is_sorted(curve.Item.begin(), curve.Item.begin() + curve.Count,
                               [](const TCurveItem& a, const TCurveItem& b) { return a.X < b.X; }));
    // The values must move together with their times: after sorting, 3 and 4 stand at positions 2
    // and 3.
    EXPECT_EQ(curve.Item[2].Y, 3);
    EXPECT_EQ(curve.Item[3].Y, 4);
}

TEST_F(TImport, TimesRunningBackFailWhenSortingIsDeclined) {
    messages.Answer(false);
    EXPECT_EQ(Import("times_jump_back.csv"), 1);
    EXPECT_EQ(messages.Questions.size(), 1U);
    // Declining is the user's choice, so the load fails without an error box.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TImport, MissingFileIsReportedByTheAnalysis) {
    EXPECT_EQ(Import("no_such_file.csv"), 1);
    // Exactly one box: the steps after the failed analysis must not report the same file again.
    EXPECT_EQ(Errors().size(), 1U);
}

TEST_F(TImport, ValueQuestionWithoutValueColumnsIsAProgrammingError) {
    curve.NumberOfValueColumns = 0;
    // Returns 0, the same as a cancelled question, and opens no dialog; none is scripted here.
    EXPECT_EQ(frm->QueryValueColumn(curve, 3), 0);
    ASSERT_EQ(messages.Messages.size(), 1U);
    EXPECT_EQ(messages.Messages[0].Text, "Call of function QueryValueColumn with NumberOfValueColumns=0");
    EXPECT_EQ(messages.Messages[0].Title, "Error");
}

TEST_F(TImport, DateWindowShowsTheDateOfTheSettings) {
    frm->Document().Options.Year = 2019;
    frm->Document().Options.Month = 7;
    frm->Document().Options.Day = 8;
    TFrmDate window(frm->Document().Options);
    // The fields are filled when the window is shown and not when it is built, so they are still
    // empty here. Settings changed between the two steps would therefore appear.
    EXPECT_EQ(window.EdYear->text().toStdString(), "");
    window.show();
    EXPECT_EQ(window.EdYear->text().toStdString(), "2019");
    EXPECT_EQ(window.EdMonth->text().toStdString(), "7");
    EXPECT_EQ(window.EdDay->text().toStdString(), "8");
}
