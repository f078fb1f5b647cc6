// The locale settings of texts for people, taken from a Qt locale.
#pragma once

class QLocale;

// Fills the program's FormatSettings (decimal separator, short date and long time formats and
// their separators) from locale.
void FillFormatSettings(const QLocale& locale);
