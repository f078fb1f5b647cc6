// The meanings of a data file's first columns: preset for the column window and taken into the curve.
#include "columnmeanings.h"

#include <algorithm>
#include <cstddef>

namespace sunvera {

namespace {
// The stamp part that a meaning code names, or nullptr.
std::int32_t* PartColumn(TCurve& curve, std::int32_t code) {
    // The full-date and full-time codes 8 and 9 name no single part, so they end in nullptr like
    // code 1.
    switch (code) {
    case 2:
        return &curve.YearColumn;
    case 3:
        return &curve.MonthColumn;
    case 4:
        return &curve.DayColumn;
    case 5:
        return &curve.HourColumn;
    case 6:
        return &curve.MinuteColumn;
    case 7:
        return &curve.SecondColumn;
    default:
        return nullptr;
    }
}

bool IsMeaningColumn(std::int32_t column) {
    return column >= 1 && column <= MeaningColumns;
}
} // namespace

TMeaningCodes PresetColumnMeaning(TColumnMeaningRow& meaning, const TCurve& curve) {
    for (int c = 1; c <= MeaningColumns; ++c) {
        if (meaning[c] == 0) {
            meaning[c] = MeaningNone;
        }
    }
    // An unset or higher column fails the range check and marks nothing. The time is written after
    // the date, so one column holding both ends as 9.
    if (IsMeaningColumn(curve.DateColumn)) {
        meaning[static_cast<std::size_t>(curve.DateColumn)] = MeaningFullDate;
    }
    if (IsMeaningColumn(curve.TimeColumn)) {
        meaning[static_cast<std::size_t>(curve.TimeColumn)] = MeaningFullTime;
    }
    TMeaningCodes codes{};
    std::copy(meaning.begin() + 1, meaning.end(), codes.begin());
    return codes;
}

TArrOfInt ApplyColumnMeaning(TColumnMeaningRow& meaning, const TMeaningCodes& chosen, TCurve& curve) {
    std::copy(chosen.begin(), chosen.end(), meaning.begin() + 1);
    std::array<bool, MeaningColumns + 1> used{};
    for (int c = 1; c <= MeaningColumns; ++c) {
        used[static_cast<std::size_t>(c)] = meaning[c] != MeaningNone;
        // A part that no code names keeps the column curve already had. With code 2 on columns 1
        // and 4, YearColumn ends as 4.
        if (std::int32_t* part = PartColumn(curve, meaning[c])) {
            *part = c;
        }
    }
    curve.XColumn = 0;
    TArrOfInt values;
    // A negative count becomes 0 before the unsigned comparison, where it would otherwise turn
    // huge.
    const auto count = std::min<std::size_t>(curve.ValueColumn.size(), std::max(curve.NumberOfValueColumns, 0));
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t v = curve.ValueColumn[i];
        // The range test guards the index into used and keeps columns past 6: values 3, 5, 9 with
        // column 3 as hour leave 5, 9.
        if (!IsMeaningColumn(v) || !used[static_cast<std::size_t>(v)]) {
            values.push_back(v);
        }
    }
    return values;
}

} // namespace sunvera
