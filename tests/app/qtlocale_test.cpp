// The locale settings for people follow the Qt locale: decimal separator and date format.
#include "qtlocale.h"

#include "My/datetime.h"
#include "My/format.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace sunvera;

// Loads a German and a US locale in turn into the shared FormatSettings, then checks the separator
// and the text that DateToStr and TimeToStr make of one fixed moment.
TEST(FillFormatSettings, TakesSeparatorAndDateFormatFromTheLocale) {
    // FormatSettings outlives this test. The EXPECT checks do not leave the function, so the last
    // line restores it even after a failed one.
    const TFormatSettings saved = FormatSettings;
    struct TCase {
        QLocale::Language Language;
        QLocale::Territory Territory;
        const char* Decimal;
        const char* Date;
        const char* Time;
    } cases[] = {
        {QLocale::German, QLocale::Germany, ",", "05.03.24", "14:07:09"},
        {QLocale::English, QLocale::UnitedStates, ".", "3/5/24", "14:07:09"}, // AM/PM dropped: 24 hours
    };
    const TDateTime dt = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Date);
        FillFormatSettings(QLocale(c.Language, c.Territory));
        EXPECT_EQ(FormatSettings.DecimalSeparator, c.Decimal);
        EXPECT_EQ(DateToStr(dt), c.Date);
        EXPECT_EQ(TimeToStr(dt), c.Time);
    }
    FormatSettings = saved;
}
