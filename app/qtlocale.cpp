// The locale settings of texts for people, taken from a Qt locale.
#include "qtlocale.h"

#include "My/datetime.h"
#include "My/format.h"

#include <QLocale>

using namespace sunvera;

namespace {
// The first character of a Qt pattern that is no pattern letter and no quote, or fallback.
std::string Separator(const QString& pattern, const std::string& fallback) {
    for (const QChar c : pattern) {
        if (!c.isLetter() && c != QChar('\'') && !c.isSpace()) {
            return QString(c).toStdString();
        }
    }
    return fallback;
}
} // namespace

void FillFormatSettings(const QLocale& locale) {
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    const QString time = locale.timeFormat(QLocale::LongFormat);
    FormatSettings.DecimalSeparator = locale.decimalPoint().toStdString();
    FormatSettings.DateSeparator = Separator(date, FormatSettings.DateSeparator);
    FormatSettings.TimeSeparator = Separator(time, FormatSettings.TimeSeparator);
    FormatSettings.ShortDateFormat = DateTimeFormatFromQtPattern(date.toStdString());
    FormatSettings.LongTimeFormat = DateTimeFormatFromQtPattern(time.toStdString());
}
