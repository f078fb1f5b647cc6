// The import policy: which reading a file gets, the analysis fields it sets, the questions it asks
// and what the load reads, through the analysis and the loader as the window and the inspector use them.
#include "My/importpolicy.h"
#include "My/stamps.h"
#include "import_test_support.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <deque>

using namespace sunvera;

namespace {

// Answers the policy's questions from a queue; a question without an answer fails the test.
class TQueuedQuestions : public TImportQuestions {
public:
    bool AskDateTimeColumns(TCurve&, TArrOfInt&) override {
        ADD_FAILURE() << "unexpected date and time column question";
        return false;
    }
    TDateOrder AskDateOrder(const std::string&, const std::string& example) override {
        Examples.push_back(example);
        if (Orders.empty()) {
            ADD_FAILURE() << "unexpected date-order question";
            return TDateOrder::Unknown;
        }
        const TDateOrder order = Orders.front();
        Orders.pop_front();
        return order;
    }
    std::deque<TDateOrder> Orders;
    std::vector<std::string> Examples;
};

struct TRead {
    TImportLayout Layout;
    TImportLoad Load;
};

// Analyses and loads fixture layouts/<name> in UTC with time zone 1 and daylight saving, the value
// column being column (0: the first of the file, as without a question).
TRead Read(TCurve& c, const std::string& name, TQueuedQuestions& questions, std::int32_t column = 0) {
    TRead r;
    c.Path = ImportFixture("layouts", name);
    r.Layout = AnalyzeImport(c, questions, CurrentRecording());
    if (r.Layout.Status != 0) {
        return r;
    }
    c.YColumn = column != 0 ? column : r.Layout.Table ? DefaultValueColumn(r.Layout) : c.ValueColumn.front();
    c.TimeZone = 1;
    c.DaylightSaving = true;
    c.ShiftTimeToUTC = true;
    r.Load = LoadImport(c, r.Layout);
    return r;
}

std::string Stamp(double x) {
    return FormatDateTime("yyyy-mm-dd hh:nn:ss", std::round(x * 86400.0) / 86400.0, InvariantFormatSettings());
}

bool Said(const TImportLoad& load, const std::string& part) {
    for (const std::string& w : load.Warnings) {
        if (w.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(ImportPolicy, ReadsEachLayoutToItsPoints) {
    struct Case {
        const char* file;
        bool table;
        std::int32_t firstBodyRow;
        std::int32_t count;
        const char* firstX; // UTC
        double firstY;
    };
    const Case cases[] = {
        {"comma_no_readable_first_pass.csv", false, 2, 5, "2019-07-08 10:00:00", 100.5},
        {"quoted_fields.csv", false, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"comma_quoted_decimal_comma.csv", true, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"sep_line_first.csv", true, 3, 3, "2019-07-08 10:00:00", 1.5},
        {"bom_trailing_separator_crcrlf.csv", true, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"hash_comments_heading_inside.csv", true, 4, 3, "2019-07-08 12:00:00", 1.5},
        {"banner_and_footer.csv", true, 4, 3, "2019-07-08 10:00:00", 1.5},
        {"month_first_above_12.csv", true, 2, 3, "2019-07-13 10:00:00", 1.5},
        {"month_first_by_steps.csv", true, 2, 3, "2019-01-02 11:00:00", 1.5},
        {"day_first_two_digit_year.csv", true, 2, 3, "2019-01-02 11:00:00", 1.5},
        {"year_first_two_digit.csv", true, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"iso_fraction_offset.csv", true, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"am_pm_clock.csv", true, 2, 3, "2019-07-08 09:59:00", 1.5},
        {"hour_ending_24.csv", true, 2, 3, "2019-07-13 21:00:00", 1.5},
        {"day_of_year_hhmm_year_above.csv", true, 2, 7, "2019-07-07 22:01:00", 5.5},
        {"separate_parts.txt", true, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"epoch_seconds.csv", true, 2, 3, "2019-07-08 12:00:00", 1.5},
        {"epoch_milliseconds.csv", true, 2, 3, "2019-07-08 12:00:00", 1.5},
        {"date_only_daily.csv", true, 2, 3, "2019-07-01 00:00:00", 11.25},
        {"iso_interval.csv", true, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"interval_to.csv", true, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"long_format_key.csv", true, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"identifier_column.csv", true, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"missing_words.csv", true, 2, 2, "2019-07-08 10:00:00", 1.5},
        {"sentinel_9999.csv", false, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"faulty_lines_inside.csv", true, 2, 4, "2019-07-08 10:00:00", 1.5},
        {"date_before_1899.csv", true, 2, 2, "2019-07-08 10:01:00", 2.5},
        {"blocks_with_headings.csv", true, 4, 10, "2019-07-08 10:00:00", 1.5},
        {"wide_quarter_hours.csv", true, 2, 191, "2019-07-07 22:15:00", 0.5},
        {"wide_hours_total.txt", true, 2, 47, "2019-03-29 23:00:00", 0.25},
        {"flag_column_qc.csv", true, 2, 4, "2019-07-08 10:00:00", 1.5},
        {"flag_column_words.csv", true, 2, 3, "2019-07-08 10:00:00", 1.5},
        {"status_words.csv", true, 2, 3, "2019-07-08 10:00:00", 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TRecordingMessages messages;
        TQueuedQuestions questions;
        TCurve curve;
        const TRead r = Read(curve, c.file, questions);
        ASSERT_EQ(r.Layout.Status, 0);
        EXPECT_EQ(r.Layout.Table, c.table);
        EXPECT_EQ(curve.FirstBodyRow, c.firstBodyRow);
        ASSERT_EQ(r.Load.Status, 0);
        ASSERT_EQ(curve.Count, c.count);
        EXPECT_EQ(Stamp(curve.Item[0].X), c.firstX);
        EXPECT_DOUBLE_EQ(curve.Item[0].Y, c.firstY);
        if (c.table) {
            EXPECT_TRUE(messages.Messages.empty()); // the table reading says what it says in its result
        }
    }
}

TEST(ImportPolicy, CountsAndNamesWhatItLeftOut) {
    struct Case {
        const char* file;
        const char* said;
    };
    const Case cases[] = {
        {"faulty_lines_inside.csv", "2 lines could not be read: 4, 6"},
        {"banner_and_footer.csv", "1 line after the data holds no data (a footer)."},
        {"missing_words.csv", "6 lines hold no value in column 3 (empty, NaN, NA, a status word): gaps."},
        {"sentinel_9999.csv", "2 values -9999 are missing-value markers: gaps, not values."},
        {"date_before_1899.csv", "before 30 December 1899 or after the year 9999"},
        {"date_before_1899_day_first.csv", "1 line could not be read: 4"},
        {"epoch_out_of_range.csv", "2 lines hold dates before 30 December 1899 or after the year 9999"},
        {"infinite_values.csv", "3 lines could not be read: 4, 6, 7"}, // inf, -inf, 1e309: no plant's values
        {"huge_values.csv", "2 lines could not be read: 4, 6"},        // 1e70 and -1e300
        {"impossible_times.csv", "3 lines could not be read: 3, 5, 7"}, // 23:60, 24:61, 25:00: never a key
        {"blocks_with_headings.csv", "1 line could not be read: 15"},
        {"wide_quarter_hours.csv", "1 fields of the day rows hold no value"},
        {"flag_column_qc.csv", "2 values of column 3 marked bad or missing by the flag in column 4: gaps, not values."},
        {"flag_column_words.csv", "2 values of column 3 marked bad or missing by the flag in column 4"},
        {"status_words.csv", "4 lines hold no value in column 3 (empty, NaN, NA, a status word): gaps."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TRecordingMessages messages;
        TQueuedQuestions questions;
        TCurve curve;
        const TRead r = Read(curve, c.file, questions);
        EXPECT_TRUE(Said(r.Load, c.said));
        EXPECT_EQ(r.Load.Status, 0);
        for (std::int32_t i = 0; i < curve.Count; ++i) {
            EXPECT_LE(std::fabs(curve.Item[static_cast<std::size_t>(i)].Y), 1e30);
            EXPECT_GE(curve.Item[static_cast<std::size_t>(i)].X, 0) << "no stamp before 30 December 1899";
            EXPECT_LT(curve.Item[static_cast<std::size_t>(i)].X, EncodeDate(9999, 12, 31) + 1);
        }
    }
}

TEST(ImportPolicy, AsksTheDateOrderOnceWhenTheDatesCannotTell) {
    TRecordingMessages messages;
    TQueuedQuestions questions;
    questions.Orders = {TDateOrder::MDY};
    TCurve curve;
    const TRead r = Read(curve, "date_order_undecided.csv", questions);
    ASSERT_EQ(r.Layout.Status, 0);
    EXPECT_EQ(questions.Examples, std::vector<std::string>{"05/06/2019"});
    EXPECT_EQ(Stamp(curve.Item[0].X), "2019-05-06 10:00:00");

    TQueuedQuestions cancelled;
    cancelled.Orders = {TDateOrder::Unknown};
    TCurve other;
    EXPECT_EQ(Read(other, "date_order_undecided.csv", cancelled).Layout.Status, 1);
}

TEST(ImportPolicy, KeepsTheColumnAnalysisAndItsMessagesForFilesItReadsRight) {
    TRecordingMessages messages;
    TQueuedQuestions questions;
    TCurve curve;
    curve.Path = ImportFixture("analysis", "late_body.csv");
    const TImportLayout layout = AnalyzeImport(curve, questions, messages);
    EXPECT_EQ(layout.Status, 0);
    EXPECT_FALSE(layout.Table);
    EXPECT_EQ(curve.DateColumn, 1);
    EXPECT_EQ(curve.TimeColumn, 2);
    const auto infos = messages.TextsOf(TMessageKind::Info);
    ASSERT_EQ(infos.size(), 1U);
    EXPECT_NE(infos[0].find("are only found from line number " + std::to_string(curve.FirstBodyRow) + "!"),
              std::string::npos);
}

TEST(ImportPolicy, OffersEveryValueColumnButNeverAnIdentifierAsTheDefault) {
    TRecordingMessages messages;
    TQueuedQuestions questions;
    TCurve curve;
    const TRead r = Read(curve, "identifier_column.csv", questions);
    // the date and the time of the stamp field count as columns 1 and 2
    EXPECT_EQ(curve.ValueColumn, (TArrOfInt{3, 4}));
    EXPECT_EQ(DefaultValueColumn(r.Layout), 4);
}

TEST(ImportPolicy, ReportsHeadingUnitsAndADisagreementWithTheSwitch) {
    TRecordingMessages messages;
    TQueuedQuestions questions;
    TCurve curve;
    const TRead r = Read(curve, "unit_in_heading.csv", questions);
    EXPECT_EQ(UnitOf(r.Layout, curve.YColumn), "kW");
    EXPECT_NE(UnitDisagreement(r.Layout, curve.YColumn, false).find("gives the power in kW"), std::string::npos);
    EXPECT_EQ(UnitDisagreement(r.Layout, curve.YColumn, true), "");
}

} // namespace

namespace {

// The heading and banner of a second block are no faulty lines, but a line of data that cannot be
// read inside that block is; the two blocks form one series.
TEST(ImportPolicy, ReadsBlocksUnderTheirOwnHeadingsAsOneSeries) {
    TRecordingMessages messages;
    TQueuedQuestions questions;
    TCurve curve;
    const TRead r = Read(curve, "blocks_with_headings.csv", questions);
    ASSERT_EQ(r.Load.Status, 0);
    EXPECT_EQ(curve.ValueColumn, TArrOfInt{3});
    ASSERT_EQ(curve.Count, 10);
    EXPECT_EQ(Stamp(curve.Item[4].X), "2019-07-08 10:04:00");
    EXPECT_EQ(Stamp(curve.Item[5].X), "2019-07-09 10:00:00");
    EXPECT_DOUBLE_EQ(curve.Item[9].Y, 10.5);
    EXPECT_EQ(r.Load.Warnings, std::vector<std::string>{"1 line could not be read: 15"});
    EXPECT_EQ(r.Load.Notes, std::vector<std::string>{"2 blocks, each under its own heading, are read as one series."});
}

// One row per day, one column per quarter hour headed 00:15 ... 24:00: each value at its day and
// column time in local summer time (UTC+2), 24:00 being the next day's 00:00; the empty field is a gap.
TEST(ImportPolicy, ReadsEachValueOfAWideDayRowAtItsColumnsTime) {
    TRecordingMessages messages;
    TQueuedQuestions questions;
    TCurve curve;
    const TRead r = Read(curve, "wide_quarter_hours.csv", questions);
    ASSERT_EQ(r.Load.Status, 0);
    EXPECT_EQ(curve.ValueColumn, TArrOfInt{2}) << "the day rows are one series: no value column to choose";
    EXPECT_EQ(r.Layout.Layout.WideFirstColumn, 2);
    ASSERT_EQ(r.Layout.Layout.WideMinutes.size(), 96U);
    EXPECT_EQ(r.Layout.Layout.WideMinutes.back(), 1440);
    EXPECT_TRUE(curve.UseTime);
    const std::vector<std::string> stamps = Stamps(curve);
    ASSERT_EQ(stamps.size(), 191U);
    EXPECT_EQ(stamps[95], "2019-07-08 22:00:00"); // 24:00 of 8 July local
    EXPECT_DOUBLE_EQ(curve.Item[95].Y, 95.5);
    EXPECT_EQ(stamps[96], "2019-07-08 22:15:00");
    EXPECT_EQ(stamps[98], "2019-07-08 22:45:00");
    EXPECT_EQ(stamps[99], "2019-07-08 23:15:00") << "the empty 01:00 field of 9 July is a gap";
    EXPECT_DOUBLE_EQ(curve.Item[99].Y, 104.5);
    EXPECT_EQ(stamps.back(), "2019-07-09 22:00:00");
    EXPECT_EQ(r.Load.Gaps, 1);
}

// An hourly day row headed 0:00 ... 23:00 with a total beside it: the hours are one series read
// through the start of daylight saving (02:00 local does not exist on 31 March and is empty), the
// total is a value column of its own with one point per day.
TEST(ImportPolicy, ReadsHourlyDayRowsThroughTheStartOfDaylightSavingAndOffersTheTotal) {
    TRecordingMessages messages;
    TQueuedQuestions questions;
    TCurve hours;
    const TRead r = Read(hours, "wide_hours_total.txt", questions);
    ASSERT_EQ(r.Load.Status, 0);
    EXPECT_EQ(hours.ValueColumn, (TArrOfInt{2, 26}));
    EXPECT_EQ(r.Layout.Layout.DefaultValueColumn, 2);
    const std::vector<std::string> stamps = Stamps(hours);
    ASSERT_EQ(stamps.size(), 47U);
    EXPECT_EQ(stamps[23], "2019-03-30 22:00:00");
    EXPECT_EQ(stamps[24], "2019-03-30 23:00:00"); // 00:00 on 31 March, standard time
    EXPECT_EQ(stamps[25], "2019-03-31 00:00:00");
    EXPECT_EQ(stamps[26], "2019-03-31 01:00:00"); // 03:00 summer time
    EXPECT_DOUBLE_EQ(hours.Item[26].Y, 1030.25);
    EXPECT_EQ(stamps.back(), "2019-03-31 21:00:00");
    EXPECT_TRUE(std::is_sorted(hours.Item.begin(), hours.Item.end(),
                               [](const TCurveItem& a, const TCurveItem& b) { return a.X < b.X; }));

    TCurve total;
    const TRead t = Read(total, "wide_hours_total.txt", questions, 26);
    ASSERT_EQ(t.Load.Status, 0);
    EXPECT_EQ(Stamps(total), (std::vector<std::string>{"2019-03-30 00:00:00", "2019-03-31 00:00:00"}));
    EXPECT_DOUBLE_EQ(total.Item[0].Y, 999.5);
}

// A flag column marks values bad or missing; those are gaps even where the marker lies inside the
// values' range (0.0) or is no exact sentinel far below it. The flag column is no value column.
TEST(ImportPolicy, MakesGapsOfValuesAFlagColumnMarks) {
    struct Case {
        const char* file;
        TArrOfInt valueColumns;
        std::vector<std::string> stamps;
        std::vector<double> ys;
    };
    const Case cases[] = {
        {"flag_column_qc.csv",
         {3},
         {"2019-07-08 10:00:00", "2019-07-08 10:02:00", "2019-07-08 10:04:00", "2019-07-08 10:05:00"},
         {1.5, 2.5, 3.5, 4.5}},
        {"flag_column_words.csv",
         {3},
         {"2019-07-08 10:00:00", "2019-07-08 10:02:00", "2019-07-08 10:04:00"},
         {1.5, 2.5, 3.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TRecordingMessages messages;
        TQueuedQuestions questions;
        TCurve curve;
        const TRead r = Read(curve, c.file, questions);
        ASSERT_EQ(r.Load.Status, 0);
        EXPECT_EQ(curve.ValueColumn, c.valueColumns);
        EXPECT_EQ(Stamps(curve), c.stamps);
        EXPECT_EQ(Ys(curve), c.ys);
        EXPECT_EQ(r.Load.Gaps, 2);
    }
}

TEST(FlagColumns, TellGoodFromBadFlags) {
    const TFlagColumn numeric{2, 3, {"0"}};
    EXPECT_TRUE(FlagIsGood(numeric, "0"));
    EXPECT_TRUE(FlagIsGood(numeric, "0.0"));
    EXPECT_TRUE(FlagIsGood(numeric, " "));
    EXPECT_TRUE(FlagIsGood(numeric, "OK"));
    EXPECT_FALSE(FlagIsGood(numeric, "1"));
    EXPECT_FALSE(FlagIsGood(numeric, "9")) << "a flag not met in the sample marks a gap";
    EXPECT_FALSE(FlagIsGood(numeric, "Missing"));
    const TFlagColumn words{2, 3, {"a"}};
    EXPECT_TRUE(FlagIsGood(words, "A"));
    EXPECT_TRUE(FlagIsGood(words, "good"));
    EXPECT_FALSE(FlagIsGood(words, "E"));
    EXPECT_FALSE(FlagIsGood(words, "bad"));
}

} // namespace

namespace {

// The loader takes the lines the analysis read from memory only while the file is unchanged on
// disk: a file written anew between the analysis and the load (while a question is open) is read
// anew, and the layout's lines are handed over once.
TEST(ImportPolicy, LoadsAFileChangedAfterTheAnalysisFromDisk) {
    TRecordingMessages messages;
    TTempFolder folder;
    const std::string path = folder.Write("pv.csv", "Date;Time;Power\n08.07.2019;12:00;1,5\n08.07.2019;12:01;2,5\n");
    TQueuedQuestions questions;
    TCurve kept;
    kept.Path = path;
    const TImportLayout same = AnalyzeImport(kept, questions, messages);
    ASSERT_EQ(same.Status, 0);
    ASSERT_FALSE(same.Table);
    kept.YColumn = 3;
    EXPECT_EQ(LoadImport(kept, same).Status, 0);
    EXPECT_EQ(Ys(kept), (std::vector<double>{1.5, 2.5}));
    EXPECT_EQ(LoadImport(kept, same).Status, 0) << "a second load reads the file itself";
    EXPECT_EQ(Ys(kept), (std::vector<double>{1.5, 2.5}));

    TCurve changed;
    changed.Path = path;
    const TImportLayout before = AnalyzeImport(changed, questions, messages);
    ASSERT_EQ(before.Status, 0);
    folder.Write("pv.csv", "Date;Time;Power\n08.07.2019;12:00;7,5\n08.07.2019;12:01;8,5\n08.07.2019;12:02;9,5\n");
    changed.YColumn = 3;
    EXPECT_EQ(LoadImport(changed, before).Status, 0);
    EXPECT_EQ(Ys(changed), (std::vector<double>{7.5, 8.5, 9.5}));
}

} // namespace

// A table reading keeps points at least the minimum time step apart, as the column loader does.
TEST(ImportPolicy, TableReadingKeepsTheMinimumTimeStep) {
    for (const std::int32_t minSteps : {0, 60, 120}) {
        SCOPED_TRACE(minSteps);
        TQueuedQuestions questions;
        TCurve c;
        c.MinTimeSteps = minSteps;
        const TRead r = Read(c, "epoch_seconds.csv", questions);
        ASSERT_TRUE(r.Layout.Table);
        ASSERT_EQ(r.Load.Status, 0);
        ASSERT_GE(c.Count, 2);
        for (std::int32_t i = 1; i < c.Count; ++i) {
            EXPECT_GE(SecondsBetween(c.Item[static_cast<std::size_t>(i)].X, c.Item[static_cast<std::size_t>(i - 1)].X),
                      std::max(minSteps, 60));
        }
        if (minSteps == 120) {
            TQueuedQuestions again;
            TCurve all;
            Read(all, "epoch_seconds.csv", again);
            EXPECT_EQ(c.Count, (all.Count + 1) / 2);
        }
    }
}
