// The meanings of a data file's first columns: the preset the column window shows and the chosen codes
// taken into the curve's stamp and value columns.
#include "document/columnmeanings.h"

#include <gtest/gtest.h>

using namespace sunvera;

namespace {

TEST(TColumnMeanings, ThePresetMarksTheFoundDateAndTimeAndReadsUnsetColumnsAsNothing) {
    struct TCase {
        std::int32_t DateColumn, TimeColumn;
        TColumnMeaningRow Remembered;
        TMeaningCodes Preset;
    };
    const TCase cases[] = {
        // Nothing remembered, nothing found: every column means nothing.
        {0, 0, {}, {1, 1, 1, 1, 1, 1}},
        // The analysis found the date in 2 and the time in 3; the remembered hour of 4 stays.
        {2, 3, {0, 0, 0, 0, 5, 0, 0}, {1, 8, 9, 5, 1, 1}},
        // A column beyond the sixth cannot be marked; the remembered codes stand.
        {9, 0, {0, 2, 3, 4, 0, 0, 0}, {2, 3, 4, 1, 1, 1}},
    };
    for (const TCase& c : cases) {
        TCurve curve;
        curve.DateColumn = c.DateColumn;
        curve.TimeColumn = c.TimeColumn;
        TColumnMeaningRow meaning = c.Remembered;
        EXPECT_EQ(PresetColumnMeaning(meaning, curve), c.Preset) << c.DateColumn << "/" << c.TimeColumn;
        // The settings remember the preset.
        EXPECT_TRUE(std::equal(c.Preset.begin(), c.Preset.end(), meaning.begin() + 1));
    }
}

TEST(TColumnMeanings, TheChosenCodesSetTheStampPartsAndLeaveTheOtherValueColumns) {
    TCurve curve;
    curve.XColumn = 4;
    curve.ValueColumn = {3, 4, 5, 7, 9}; // the analysis's value columns; 9 is not in the listed ones
    curve.NumberOfValueColumns = 4;
    TColumnMeaningRow meaning{};
    // Year in 1, month in 2, day in 3, hour in 5, minute in 6; column 4 means nothing.
    const TArrOfInt values = ApplyColumnMeaning(meaning, {2, 3, 4, 1, 5, 6}, curve);
    EXPECT_EQ(curve.YearColumn, 1);
    EXPECT_EQ(curve.MonthColumn, 2);
    EXPECT_EQ(curve.DayColumn, 3);
    EXPECT_EQ(curve.HourColumn, 5);
    EXPECT_EQ(curve.MinuteColumn, 6);
    EXPECT_EQ(curve.XColumn, 0);
    // 3 and 5 are stamp parts now; 4 means nothing and 7 lies beyond the columns of the window.
    EXPECT_EQ(values, (TArrOfInt{4, 7}));
    EXPECT_EQ(meaning, (TColumnMeaningRow{0, 2, 3, 4, 1, 5, 6}));
}

TEST(TColumnMeanings, TheLastColumnOfAPartWinsAndFullDateAndTimeSetNoPart) {
    TCurve curve;
    curve.ValueColumn = {1, 2, 3};
    curve.NumberOfValueColumns = 3;
    TColumnMeaningRow meaning{};
    const TArrOfInt values = ApplyColumnMeaning(meaning, {8, 9, 5, 5, 1, 1}, curve);
    EXPECT_EQ(curve.HourColumn, 4);
    EXPECT_EQ(curve.YearColumn, 0);
    EXPECT_EQ(curve.SecondColumn, 0);
    // The full date and time use their columns: none of the three is left as a value column.
    EXPECT_TRUE(values.empty());
}

} // namespace
