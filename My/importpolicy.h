// The import policy shared by the window and the inspector: which reading a file gets (the
// date-and-time column analysis with its comma retry, or the table reading of a detected layout),
// the questions it needs, and the load with its warnings.
#pragma once

#include "My/curve.h"
#include "My/messages.h"
#include "My/tablelayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sunvera {

// Answers what the file does not tell. The window asks the user; the inspector answers from flags.
class TImportQuestions {
public:
    virtual ~TImportQuestions() = default;
    // The date and time columns the analysis left open: sets the part columns of curve and fills
    // newValueColumns with the value columns left. False when cancelled (or not answerable).
    virtual bool AskDateTimeColumns(TCurve& curve, TArrOfInt& newValueColumns) = 0;
    // Whether the dates of a file that cannot tell are day-first or month-first; example is a date
    // text of the file. Unknown when cancelled (or not answerable).
    virtual TDateOrder AskDateOrder(const std::string& path, const std::string& example) = 0;
};

// How a file is read, found by AnalyzeImport.
struct TImportLayout {
    // 0 = the curve's analysis fields are set and a value column may be chosen; 1 = failed (told).
    std::int32_t Status = 1;
    // Read by LoadTable with Layout; else by the curve loader with the analysis fields.
    bool Table = false;
    TTableLayout Layout;
    // The file in memory: read by LoadTable, or handed to the curve loader (and then empty).
    std::shared_ptr<TFileLines> File;
    // The series read from a long layout (its key column's name).
    std::string Key;
    // How the file is read, for the inspector: offsets, interval ends, units, series.
    std::vector<std::string> Notes;
    // Value columns whose heading names a unit, with that unit ("W", "kW", "Wh", "kWh", "MW").
    std::vector<std::pair<std::int32_t, std::string>> Units;
};

// Finds the layout as both the window and the inspector do. A file that the date-and-time column
// analysis reads as the layout detection does keeps that reading with its messages; else a
// detected layout is read as a table (asking the date order when the dates cannot tell); else the
// analysis runs with its questions and its retry with "," for ";". The analysis' messages go to feedback.
TImportLayout AnalyzeImport(TCurve& curve, TImportQuestions& questions, TFeedback& feedback);

// The value column a table reading reads unless another is chosen, counted as the user counts
// columns (the curve's columns of a table reading are counted so, see ColumnOfField).
std::int32_t DefaultValueColumn(const TImportLayout& layout);

// The unit the heading of column names in layout, or an empty text.
std::string UnitOf(const TImportLayout& layout, std::int32_t column);

// The note for own PV data whose heading unit disagrees with the W/kW switch (kW set when the
// switch says kW); empty when they agree or the heading names no power unit.
std::string UnitDisagreement(const TImportLayout& layout, std::int32_t column, bool kW);

// What a load did: status 0 when points were read, and the warnings for the user (faulty lines,
// missing values, footer) in the order to show.
struct TImportLoad {
    std::int32_t Status = 1;
    // Why a failed load read nothing (the faulty line, a file that cannot be read), in the order to show.
    TMessages Errors;
    std::vector<std::string> Warnings;
    // Lines of a table reading that gave no value, values their flag marks bad, and missing-value
    // markers removed.
    std::int32_t Gaps = 0;
    // How the body was read, for the inspector (blocks under their own headings).
    std::vector<std::string> Notes;
};

// Loads the curve by layout (the value column in curve.YColumn, counted as the user counts) and removes missing-value
// markers.
TImportLoad LoadImport(TCurve& curve, const TImportLayout& layout);

} // namespace sunvera
