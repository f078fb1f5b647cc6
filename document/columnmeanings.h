// The meanings of a data file's first columns as the column window shows and sets them: the codes a
// data type remembers, preset from the analysis, and the chosen codes taken into the curve's stamp.
#pragma once

#include "My/curve.h"

#include <array>
#include <cstdint>

namespace sunvera {

// Columns of a file that can be given a meaning (1 … 6).
inline constexpr int MeaningColumns = 6;
// Meaning codes: 1 nothing, 2 … 7 year, month, day, hour, minute and second, 8 the full date, 9 the full
// time, 10 a value; 0 (never chosen) is read as nothing.
inline constexpr std::int32_t MeaningNone = 1;
inline constexpr std::int32_t MeaningFullDate = 8;
inline constexpr std::int32_t MeaningFullTime = 9;
// The codes of columns 1 … 6 (index 0 unused), as the settings remember them per data type.
using TColumnMeaningRow = std::array<std::int32_t, MeaningColumns + 1>;
// The codes of columns 1 … 6 as the column window takes and gives them.
using TMeaningCodes = std::array<std::int32_t, MeaningColumns>;

// Presets meaning for the column window: a column without a remembered code means nothing, and the
// date and time columns the analysis found in curve are marked as such. Returns the codes of columns 1 … 6.
TMeaningCodes PresetColumnMeaning(TColumnMeaningRow& meaning, const TCurve& curve);

// Takes the chosen codes into meaning and into curve's stamp columns (year … second; the column of the
// last code of a part wins) and clears its x column. Returns the value columns of curve that no chosen
// code uses, in their order.
TArrOfInt ApplyColumnMeaning(TColumnMeaningRow& meaning, const TMeaningCodes& chosen, TCurve& curve);

} // namespace sunvera
