// The preview's choices written as one line of text and read back: for the remembered layouts of
// the settings file and for the inspector's --show-layout and --layout-text.
#pragma once

#include "My/importpreview.h"

#include <string>

namespace sunvera {

// "sep=;|dec=,|order=DMY|first=2|heading=1|kind=date+time|date=1|time=2|value=3|unit=kW|tz=1|dst=1"
// and so on; a '|' or '%' inside a value is written as %7C or %25. Columns are counted as the user
// counts them (ColumnOfField): a stamp field of several blank-separated parts is written with
// "parts=2" (up to 8; "timeparts=" for the time field) and counts as that many columns; a text
// without it counts fields, as the texts remembered before did. A flag column
// is "flag=V:F" with its good flags "good=V:OK"; a wide layout "wide=C|wideminutes=15,30,…"; the sheet
// of a workbook "sheet=Data".
std::string LayoutToText(const TPreviewChoices& choices);

// What LayoutFromText read: OK with the choices, or the error for the user.
struct TLayoutText {
    bool OK = false;
    TPreviewChoices Choices;
    std::string Error;
};

// Reads a text of LayoutToText; an unknown key or a value of the wrong form gives an error.
TLayoutText LayoutFromText(const std::string& text);

} // namespace sunvera
