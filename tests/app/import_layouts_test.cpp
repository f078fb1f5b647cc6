// The layouts of logger, portal and meter files opened as own PV data through the window's open
// command: the points the window holds afterwards and the questions it asked on the way (at most
// one: the date order of a file whose dates cannot tell, or the value column of a file with
// several, which the column import asked before as well).
#include "import_fixture.h"

#include "My/curve.h"
#include "My/format.h"

#include <QAction>
#include <QCheckBox>
#include <QRadioButton>
#include <cmath>

using namespace sunvera;

namespace {

class TImportLayouts : public TImportFixture {
protected:
    void SetUp() override {
        TImportFixture::SetUp();
        // Local time UTC+1 with daylight saving; kW keeps the values as written.
        Widget<TLabeledEdit>(*frm, "EdPVDataTimeZone")->setText("1");
        Widget<QCheckBox>(*frm, "ChBPVDataDaylightSaving")->setChecked(true);
        Widget<QRadioButton>(*frm, "RBkW")->setChecked(true);
    }

    static std::string Layout(const std::string& name) { return std::string(TEST_DATA_DIR) + "/layouts/" + name; }

    static std::string Utc(TDateTime x) {
        return FormatDateTime("yyyy-mm-dd hh:nn:ss", std::round(x * 86400.0) / 86400.0, InvariantFormatSettings());
    }
};

struct TLayoutCase {
    const char* file;
    // The answer to the value question (0: none is asked) and the button preselected in it.
    std::int32_t valueColumn;
    std::int32_t preselected;
    // The answer to the date-order question (Unknown: none is asked).
    TDateOrder order;
    std::int32_t count;
    const char* firstUtc;
    double firstY;
};

// Every layout fixture. A long layout is read as its first series without a question (the choice
// of series is offered by the preview); wide day rows are one series (no value question unless a
// total column stands beside them).
const TLayoutCase LayoutCases[] = {
    {"comma_no_readable_first_pass.csv", 0, 0, TDateOrder::Unknown, 5, "2019-07-08 10:00:00", 100.5},
    {"quoted_fields.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"comma_quoted_decimal_comma.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"sep_line_first.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"bom_trailing_separator_crcrlf.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"hash_comments_heading_inside.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 12:00:00", 1.5},
    {"banner_and_footer.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"month_first_above_12.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-13 10:00:00", 1.5},
    {"month_first_by_steps.csv", 0, 0, TDateOrder::Unknown, 3, "2019-01-02 11:00:00", 1.5},
    {"day_first_two_digit_year.csv", 0, 0, TDateOrder::Unknown, 3, "2019-01-02 11:00:00", 1.5},
    {"year_first_two_digit.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"date_order_undecided.csv", 0, 0, TDateOrder::MDY, 3, "2019-05-06 10:00:00", 1.5},
    {"iso_fraction_offset.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"am_pm_clock.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 09:59:00", 1.5},
    {"hour_ending_24.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-13 21:00:00", 1.5},
    {"day_of_year_hhmm_year_above.csv", 3, 0, TDateOrder::Unknown, 7, "2019-07-07 22:01:00", 5.5},
    {"separate_parts.txt", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"epoch_seconds.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 12:00:00", 1.5},
    {"epoch_milliseconds.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 12:00:00", 1.5},
    {"date_only_daily.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-01 00:00:00", 11.25},
    {"iso_interval.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"interval_to.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"long_format_key.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    // the column chosen last (3, of the day-of-year file) is the identifier here and has the focus
    {"identifier_column.csv", 4, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"missing_words.csv", 0, 0, TDateOrder::Unknown, 2, "2019-07-08 10:00:00", 1.5},
    {"status_words.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"sentinel_9999.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"flag_column_qc.csv", 0, 0, TDateOrder::Unknown, 4, "2019-07-08 10:00:00", 1.5},
    {"flag_column_words.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"unit_in_heading.csv", 0, 0, TDateOrder::Unknown, 3, "2019-07-08 10:00:00", 1.5},
    {"faulty_lines_inside.csv", 0, 0, TDateOrder::Unknown, 4, "2019-07-08 10:00:00", 1.5},
    {"date_before_1899.csv", 0, 0, TDateOrder::Unknown, 2, "2019-07-08 10:01:00", 2.5},
    {"blocks_with_headings.csv", 0, 0, TDateOrder::Unknown, 10, "2019-07-08 10:00:00", 1.5},
    {"wide_quarter_hours.csv", 0, 0, TDateOrder::Unknown, 191, "2019-07-07 22:15:00", 0.5},
    {"wide_hours_total.txt", 2, 0, TDateOrder::Unknown, 47, "2019-03-29 23:00:00", 0.25},
};

} // namespace

TEST_F(TImportLayouts, OpensEachLayoutWithAtMostOneQuestion) {
    for (const TLayoutCase& c : LayoutCases) {
        SCOPED_TRACE(c.file);
        TRecordingMessages shown;
        TScriptedDialogs asked;
        const TAskedBy askedBy(*frm, asked);
        asked.AnswerFile(Layout(c.file));
        if (c.valueColumn != 0) {
            asked.AnswerValueColumn(c.valueColumn);
        }
        if (c.order != TDateOrder::Unknown) {
            asked.AnswerDateOrder(c.order);
        }
        Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();

        const std::size_t questions = asked.ValueColumnQueries.size() + asked.DateOrderQueries.size() +
                                      asked.TimeColumnQueries.size() + asked.Calendars.size() + shown.Questions.size();
        EXPECT_LE(questions, 1U);
        EXPECT_EQ(asked.ValueColumnQueries.size(), c.valueColumn != 0 ? 1U : 0U);
        EXPECT_EQ(asked.DateOrderQueries.size(), c.order != TDateOrder::Unknown ? 1U : 0U);
        if (!asked.ValueColumnQueries.empty()) {
            EXPECT_EQ(asked.ValueColumnQueries[0].Preselected, c.preselected);
        }
        EXPECT_TRUE(asked.AllAnswered());
        EXPECT_TRUE(shown.TextsOf(TMessageKind::Error).empty());

        const TCurve& pv = frm->Document().OwnPVData;
        ASSERT_EQ(pv.Count, c.count);
        EXPECT_EQ(Utc(pv.Item[0].X), c.firstUtc);
        EXPECT_DOUBLE_EQ(pv.Item[0].Y, c.firstY);
        EXPECT_EQ(frm->Document().OwnPVDataLoaded.Count, c.count);
        EXPECT_EQ(frm->Document().Options.OwnPVDataPath, Layout(c.file));
    }
}

// The date order asked is the one question of that file, with a date of the file as its example.
TEST_F(TImportLayouts, AsksTheDateOrderWithAnExampleAndStopsWhenItIsCancelled) {
    dialogs.AnswerFile(Layout("date_order_undecided.csv"));
    dialogs.AnswerDateOrder(TDateOrder::DMY);
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    ASSERT_EQ(dialogs.DateOrderQueries.size(), 1U);
    EXPECT_EQ(dialogs.DateOrderQueries[0].first, "Open " + Layout("date_order_undecided.csv"));
    EXPECT_EQ(dialogs.DateOrderQueries[0].second, "05/06/2019");
    ASSERT_EQ(frm->Document().OwnPVData.Count, 3);
    EXPECT_EQ(Utc(frm->Document().OwnPVData.Item[0].X), "2019-06-05 10:00:00");

    dialogs.AnswerFile(Layout("date_order_undecided.csv"));
    dialogs.AnswerDateOrder(TDateOrder::Unknown);
    Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
    EXPECT_EQ(dialogs.DateOrderQueries.size(), 2U);
    EXPECT_EQ(frm->Document().OwnPVData.Count, 3) << "a cancelled question keeps the data read before";
    EXPECT_EQ(Utc(frm->Document().OwnPVData.Item[0].X), "2019-06-05 10:00:00");
    EXPECT_TRUE(Errors().empty());
}

// What a file leaves out is said in one box after the load: the faulty line inside the second
// block, the gaps of day rows, the values a flag column marks.
TEST_F(TImportLayouts, SaysInOneBoxWhatTheFileLeftOut) {
    struct Case {
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"blocks_with_headings.csv", "1 line could not be read: 15"},
        {"wide_quarter_hours.csv", "1 fields of the day rows hold no value (empty, NaN, NA, a status word): gaps."},
        {"flag_column_qc.csv", "2 values of column 3 marked bad or missing by the flag in column 4: gaps, not values."},
        {"status_words.csv", "4 lines hold no value in column 3 (empty, NaN, NA, a status word): gaps."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TRecordingMessages shown;
        TScriptedDialogs asked;
        const TAskedBy askedBy(*frm, asked);
        asked.AnswerFile(Layout(c.file));
        Widget<QAction>(*frm, "MIOpenOwnPVData")->trigger();
        const std::vector<std::string> infos = shown.TextsOf(TMessageKind::Info);
        ASSERT_EQ(infos.size(), 1U);
        EXPECT_EQ(infos[0], c.text);
        EXPECT_EQ(shown.Messages[0].Title, std::string("Load ") + c.file);
    }
}
