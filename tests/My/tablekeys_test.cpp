// The key column of a long layout, found over the whole file: a column naming series, never a
// status column, an empty one or one of too many names.
#include "My/tablekeys.h"

#include <gtest/gtest.h>
#include <string>

using namespace sunvera;

namespace {

// The lines of text as a file in memory.
struct TTextFile {
    // The text is cut through the member Text, because the parameter has been moved from by then.
    // Text stays beside File, so the characters the lines were cut from live as long as the lines
    // do.
    explicit TTextFile(std::string text) : Text(std::move(text)) {
        std::string_view rest(Text);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            File.Lines.push_back(rest.substr(0, end));
            // A last line without a line break ends the loop here; npos + 1 would wrap to 0 and
            // cut the same line for ever. A break at the very end adds no empty line, but one in
            // the middle does.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    std::string Text;
    TFileLines File;
};

// Repeats pattern n times, with each MM replaced by the number of the round in two digits. All MM
// of one round get the same minute, so a pattern of two lines gives two lines at one stamp. Keep n
// at 60 or less, or the minutes stop being valid.
std::string Lines(int n, const std::string& pattern) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        std::string line = pattern;
        const std::string minute = (i < 10 ? "0" : "") + std::to_string(i);
        for (std::size_t at = line.find("MM"); at != std::string::npos; at = line.find("MM")) {
            line.replace(at, 2, minute);
        }
        s += line + "\n";
    }
    return s;
}

} // namespace

TEST(TableKeys, TheColumnNamingSeriesIsTheKeyWithItsNamesInFileOrder) {
    struct Case {
        const char* what;
        std::string text;
        std::int32_t key;
        std::vector<std::string> names;
        std::vector<std::int32_t> lines;
    };
    // Key columns count from 1, and 0 means none. In the first case the register names differ
    // within a stamp while "read" occurs twice in it. In the second, E1 and B1 meet at the stamps
    // 10:00 to 10:04. In the third, OK and Fault never share a stamp.
    const Case cases[] = {
        {"two registers at each stamp, a status word repeating at a stamp",
         "time;register;kWh;status\n" +
             Lines(20, "2019-07-08 10:MM;offtake;1.5;read\n2019-07-08 10:MM;injection;0;read"),
         2,
         {"offtake", "injection"},
         {20, 20}},
        {"one register after the other, the second shorter, two-letter names",
         "time;register;kWh\n" + Lines(30, "2019-07-08 10:MM;E1;1.5") + Lines(5, "2019-07-08 10:MM;B1;0.5"),
         2,
         {"E1", "B1"},
         {30, 5}},
        {"a status column with one line per stamp",
         "time;status;kWh\n" + Lines(20, "2019-07-08 10:MM;OK;1.5") + Lines(20, "2019-07-08 11:MM;Fault;1.5"),
         0,
         {},
         {}},
        {"a column empty but in the repeated heading",
         "time;name;kWh\n" + Lines(20, "2019-07-08 10:MM;;1.5") + "time;name;kWh\n" + Lines(20, "2019-07-08 11:MM;;2"),
         0,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TTextFile file(c.text);
        const TTableLayout layout = DetectTableLayout(file.File);
        ASSERT_TRUE(layout.Found);
        EXPECT_EQ(layout.KeyColumn, c.key);
        EXPECT_EQ(layout.Keys, c.names);
        EXPECT_EQ(layout.KeyLines, c.lines);
    }
}

TEST(TableKeys, TooManyNamesOrNamesRepeatingAtAStampAreNoSeries) {
    // Both names have four lines, all of them at shared stamps, which makes eight lines read. The
    // same counts pass once TooMany is cleared, so the flag alone caused the first refusal.
    TSeriesCount many;
    many.TooMany = true;
    many.Names = {"a", "b"};
    many.Lines = many.Shared = {4, 4};
    many.Read = 8;
    EXPECT_FALSE(NamesSeries(many));
    TSeriesCount repeating = many;
    repeating.TooMany = false;
    EXPECT_TRUE(NamesSeries(repeating));
    repeating.Repeats = 1; // one line of eight repeats its stamp and name: more than one in twenty
    EXPECT_FALSE(NamesSeries(repeating));
}
