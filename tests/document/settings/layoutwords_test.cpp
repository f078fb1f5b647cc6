// A remembered import layout told in words, as the layouts window lists it.
#include "layoutwords.h"

#include <gtest/gtest.h>

using namespace sunvera;

// The layouts window tells each layout in words instead of its text of keys.
TEST(TLayoutInWords, TellsTheLayoutInWords) {
    const struct {
        const char* text;
        const char* words;
    } cases[] = {
        {"sep=,|order=MDY|kind=date+time|first=6|heading=5|cols=4|stamp=1|time=2|value=3|unit=W|tz=1|dst=1|offsets=1",
         "commas, month first; date in column 1, time in column 2; values of column 3 in W; data from line 6; "
         "UTC+1 with daylight saving"},
        {"no layout at all", "no layout at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LayoutInWords(c.text), c.words);
    }
}
