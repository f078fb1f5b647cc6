// A remembered import layout told in words.
#include "layoutwords.h"

#include "My/importpreview.h"
#include "My/layouttext.h"

using namespace sunvera;

namespace sunvera {

namespace {

// Turns the text of a stored layout into one readable sentence. LayoutInWords parses the text and
// joins the phrases of the small helpers in a fixed order: separator, decimal mark, date order,
// time columns, value column, first data line and time zone. Helpers for optional parts bring
// their own leading comma or return nothing, so the joined sentence needs no repair afterwards.
std::string Column(std::int32_t c) {
    return "column " + std::to_string(c);
}

std::string SeparatorWords(const TTableLayout& l) {
    // BlankRuns is tested first and wins over whatever Separator holds.
    if (l.BlankRuns || l.Separator == ' ') {
        return "blanks";
    }
    switch (l.Separator) {
    case ';':
        return "semicolons";
    case ',':
        return "commas";
    case '\t':
        return "tabs";
    default:
        // A separator without a word of its own is shown in quotes, such as "|".
        return std::string("\"") + l.Separator + "\"";
    }
}

std::string OrderWords(TDateOrder order) {
    switch (order) {
    case TDateOrder::DMY:
        return ", day first";
    case TDateOrder::MDY:
        return ", month first";
    case TDateOrder::YMD:
        return ", year first";
    case TDateOrder::Unknown:
        // An unknown order adds nothing to the sentence instead of naming a guess.
        break;
    }
    return {};
}

std::string StampWords(const TTableLayout& l) {
    switch (l.Kind) {
    case TStampKind::DateTime:
        return "date and time in " + Column(l.StampColumn);
    case TStampKind::DateAndTime:
        return "date in " + Column(l.StampColumn) + ", time in " + Column(l.TimeColumn);
    case TStampKind::DateOnly:
        return "one date a line in " + Column(l.StampColumn);
    case TStampKind::Parts:
        // Only the year column is named, as the place where the parts begin.
        return "date and time in parts from " + Column(l.YearColumn);
    case TStampKind::DayOfYearHHMM:
        return "day of year in " + Column(l.DayOfYearColumn) + ", HHMM in " + Column(l.HHMMColumn);
    case TStampKind::Epoch:
        return "Unix time in " + Column(l.StampColumn);
    case TStampKind::None:
        break;
    }
    return "no time column";
}

std::string ZoneWords(const TPreviewChoices& c) {
    // Only the plus needs adding, since to_string writes the minus itself: 1 gives "UTC+1", -5
    // gives "UTC-5" and 0 plain "UTC".
    const std::string zone = c.TimeZone == 0 ? "UTC" : "UTC" + std::string(c.TimeZone > 0 ? "+" : "") +
                                                           std::to_string(c.TimeZone);
    return zone + (c.DaylightSaving ? " with daylight saving" : "");
}

} // namespace

std::string LayoutInWords(const std::string& layoutText) {
    const TLayoutText read = LayoutFromText(layoutText);
    if (!read.OK) {
        return layoutText;
    }
    const TPreviewChoices& c = read.Choices;
    const TTableLayout& l = c.Layout;
    std::string s = SeparatorWords(l);
    // Any other mark is left out of the sentence.
    if (l.DecimalMark == ',' || l.DecimalMark == '.') {
        s += l.DecimalMark == ',' ? ", decimal comma" : ", decimal point";
    }
    s += OrderWords(l.Order) + "; " + StampWords(l) + "; values of " + Column(c.ValueColumn);
    // A unit is named only when one was chosen; AsWritten leaves just the column.
    if (c.Unit != TValueUnit::AsWritten) {
        s += std::string(" in ") + UnitName(c.Unit);
    }
    if (!c.Key.empty()) {
        s += " (series " + c.Key + ")";
    }
    s += "; data from line " + std::to_string(l.FirstBodyRow) + "; " + ZoneWords(c);
    return s;
}

} // namespace sunvera
