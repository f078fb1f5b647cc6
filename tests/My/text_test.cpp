// Words, trimming, number parsing, search and the numeric helpers.
#include "My/text.h"
#include "recording_messages.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sunvera;

// GetFirstWord works on the string it is given: it skips the leading blanks, returns the word and
// removes it together with one following blank. From "  12.5\t 7" the tab goes with the first word
// and the space stays, so the rest is " 7"; the next call skips that space. An empty string gives
// an empty word.
TEST(GetFirstWord, TakesWordAndOneBlank) {
    std::string s = "  12.5\t 7";
    EXPECT_EQ(GetFirstWord(s), "12.5");
    EXPECT_EQ(s, " 7");
    EXPECT_EQ(GetFirstWord(s), "7");
    EXPECT_EQ(s, "");
    EXPECT_EQ(GetFirstWord(s), "");
    // Blanks alone hold no word, yet they are used up. A loop that runs until the text is empty
    // relies on this to end.
    std::string blanks = " \t ";
    EXPECT_EQ(GetFirstWord(blanks), "");
    EXPECT_EQ(blanks, "");
}

// Here a blank inside the word is part of it and just the leading ones are dropped. The separator
// is removed but not returned. If it does not occur, the whole rest is the word and the string
// ends up empty.
TEST(GetFirstWord, UntilSeparatorKeepsInnerBlanks) {
    std::string s = " a b;c";
    EXPECT_EQ(GetFirstWordUntilSeparator(s, ';'), "a b");
    EXPECT_EQ(s, "c");
    std::string none = "  x y";
    EXPECT_EQ(GetFirstWordUntilSeparator(none, ';'), "x y");
    EXPECT_EQ(none, "");
}

TEST(GetFirstWord, UntilSeparatorsStopsAtAnyAndGuardsEmptySet) {
    std::string s = " 1,5;2";
    // The place in the text decides, not the order in the set: the comma comes before the
    // semicolon in " 1,5;2", so the word is "1" although ';' is listed first.
    EXPECT_EQ(GetFirstWordUntilSeparators(s, ";,"), "1");
    EXPECT_EQ(s, "5;2");
    // With no separators given, nothing is taken, not even the leading blank. A caller looping
    // until the text is empty would not come to an end with an empty set.
    std::string keep = " 1;2";
    EXPECT_EQ(GetFirstWordUntilSeparators(keep, ""), "");
    EXPECT_EQ(keep, " 1;2");
}

// The view forms take the same words as the string forms and leave the same rest, as views into
// the line itself, so that splitting a line costs one pass.
TEST(GetFirstWord, ViewFormsSplitAsTheStringFormsWithoutCopying) {
    const struct {
        const char* Line;
        int Function; // 0 blanks, 1 until ';', 2 until any of ";,"
    } cases[] = {
        {"  12.5\t 7", 0}, {" \t ", 0},  {"a", 0},      {" a b;c", 1},
        {"  x y", 1},      {"1;;2;", 1}, {" 1,5;2", 2}, {"a;b,c ; d", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const std::string line = c.Line;
        // The string form eats up this copy, while line itself must stay unchanged and alive
        // because the views point into it.
        std::string rest = line;
        std::string_view view = line;
        // Both forms advance in step and are compared after each word. "1;;2;" takes three rounds,
        // "1", "" and "2": neighbouring separators give an empty word, and one at the end adds no
        // further word.
        while (!rest.empty()) {
            std::string word;
            std::string_view viewWord;
            if (c.Function == 0) {
                word = GetFirstWord(rest);
                viewWord = GetFirstWord(view);
            } else if (c.Function == 1) {
                word = GetFirstWordUntilSeparator(rest, ';');
                viewWord = GetFirstWordUntilSeparator(view, ';');
            } else {
                word = GetFirstWordUntilSeparators(rest, ";,");
                viewWord = GetFirstWordUntilSeparators(view, ";,");
            }
            EXPECT_EQ(viewWord, word);
            EXPECT_EQ(view, rest);
            // A word that was copied would point outside the buffer of line. Empty words are
            // exempt, as their data pointer need not lie in the line.
            EXPECT_TRUE(viewWord.empty() ||
                        (viewWord.data() >= line.data() && viewWord.data() < line.data() + line.size()));
        }
        EXPECT_TRUE(view.empty());
    }
    std::string_view keep = " 1;2";
    EXPECT_EQ(GetFirstWordUntilSeparators(keep, ""), "");
    EXPECT_EQ(keep, " 1;2");
}

// Echoes of file text in messages keep a readable length, cut where a character starts.
// Only ASCII letters fold: '@' and '`', '[' and '{' differ by the same bit as 'A' and 'a' but are other
// characters; bytes of UTF-8 letters stay as they are.
TEST(IgnoringCase, FoldsAsciiLettersOnly) {
    const struct {
        const char* A;
        const char* B;
        bool Same;
    } cases[] = {{"kWh", "KWH", true}, {"N/A", "n/a", true},  {"", "", true},
                 {"@", "`", false},    {"[x]", "{x}", false}, {"\xc3\x84", "\xc3\xa4", false},
                 {"kW", "kWh", false}};
    // Length counts as well as letters: "kW" is the start of "kWh" but not the same text.
    for (const auto& k : cases) {
        EXPECT_EQ(SameTextIgnoringCase(k.A, k.B), k.Same) << k.A << " / " << k.B;
    }
    EXPECT_EQ(AsciiLower(".CSV"), ".csv");
    EXPECT_EQ(AsciiLower("Z@[\xc3\x84"), "z@[\xc3\x84");
}

TEST(ShortEcho, CutsLongTextsAtACharacterStart) {
    // The first two-byte letter straddles the limit: its lead byte is the last one that fits, its
    // second byte is one too many. A cut at exactly MaxEchoBytes would leave half a character, so
    // the echo expected is one byte shorter.
    const std::string umlauts = std::string(MaxEchoBytes - 1, 'a') + "\xC3\xA4\xC3\xA4";
    // A text of exactly MaxEchoBytes passes unchanged. The dots come on top of the limit, so a
    // shortened echo can be MaxEchoBytes + 3 bytes long.
    const struct {
        std::string Text;
        std::string Echo;
    } cases[] = {
        {"12,5", "12,5"},
        {std::string(MaxEchoBytes, '7'), std::string(MaxEchoBytes, '7')},
        {std::string(100000, '7'), std::string(MaxEchoBytes, '7') + "..."},
        {umlauts, std::string(MaxEchoBytes - 1, 'a') + "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.size());
        EXPECT_EQ(ShortEcho(c.Text), c.Echo);
    }
}

TEST(Trimming, CutsWhiteSpaceAndQuotes) {
    EXPECT_EQ(CutSurroundingSpaces(" \t\r\n a b \r\n"), "a b");
    // Quotes are not white space for CutSurroundingSpaces; TrimSpacesAndQuotes takes both off, in
    // whatever order they are nested at the ends, and leaves a quote between other characters.
    EXPECT_EQ(CutSurroundingSpaces("\"1\""), "\"1\"");
    EXPECT_EQ(TrimSpacesAndQuotes(" \" 12.5\" "), "12.5");
    EXPECT_EQ(TrimSpacesAndQuotes("\"a\"b\""), "a\"b");
    EXPECT_EQ(TrimSpacesAndQuotes("\"\" "), "");
}

TEST(Text, ReplacesAndDeletesCharacters) {
    EXPECT_EQ(Point("1,5;2,5"), "1.5;2.5");
    // A tab becomes four blanks wherever it stands, without alignment to a tab stop: "a\tb" gets
    // four as well, not three.
    EXPECT_EQ(ReplaceTabs("\t"), "    ");
    EXPECT_EQ(ReplaceTabs("a\tb"), "a    b");
    std::string s = "1''000";
    // Each occurrence is removed in place, and the result tells whether there was one to remove.
    EXPECT_TRUE(DeleteChar('\'', s));
    EXPECT_EQ(s, "1000");
    EXPECT_FALSE(DeleteChar('\'', s));
    EXPECT_EQ(s, "1000");
}

TEST(Capital, RaisesLatinLettersOnly) {
    EXPECT_EQ(Capital("utc+1 Wh"), "UTC+1 WH");
    EXPECT_EQ(Capital("\xC3\xA4\xC3\xB6\xC3\xBC"), "\xC3\x84\xC3\x96\xC3\x9C"); // äöü -> ÄÖÜ
    // Lowering the second byte by 0x20 turns ä (C3 A4) into Ä (C3 84), but it would make × (C3 97)
    // of ÷ (C3 B7) and ß (C3 9F) of ÿ (C3 BF). These must therefore be left out of the range.
    EXPECT_EQ(Capital("\xC3\x9F\xC3\xB7\xC3\xBF"), "\xC3\x9F\xC3\xB7\xC3\xBF"); // ß ÷ ÿ stay
    EXPECT_EQ(Capital("\xC3\xA0\xC3\xBE"), "\xC3\x80\xC3\x9E");                 // à þ are the range ends
}

TEST(ContainsIgnoringCase, FindsIgnoringCase) {
    // Text a is looked for in b. The positions count from 1 and include both ends: "UTC" fills
    // places 7 to 9 of "Time (UTC+1)". An empty a counts as found but gives 0 and 0, so the
    // positions alone do not tell a hit from a miss. For "bd" in "abcbd" the search must go on
    // after the false start at place 2.
    struct Case {
        const char* a;
        const char* b;
        bool found;
        int pos1, pos2;
    } cases[] = {
        {"utc", "Time (UTC+1)", true, 7, 9},
        {"TIME (utc+1)", "Time (UTC+1)", true, 1, 12},
        {"", "abc", true, 0, 0},
        {"a", "", false, 0, 0},
        {"abcd", "abc", false, 0, 0},
        {"bd", "abcbd", true, 4, 5},
        {"cx", "abc", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " in " + c.b);
        // Starting from -5 shows that a miss also writes both positions.
        int p1 = -5;
        int p2 = -5;
        EXPECT_EQ(ContainsIgnoringCase(c.a, c.b, p1, p2), c.found);
        EXPECT_EQ(p1, c.pos1);
        EXPECT_EQ(p2, c.pos2);
    }
}

TEST(Text, CharacterClassesAndBool) {
    EXPECT_TRUE(IsDigit('0'));
    EXPECT_TRUE(IsDigit('9'));
    EXPECT_FALSE(IsDigit('a'));
    EXPECT_TRUE(IsSeparator(' '));
    EXPECT_TRUE(IsSeparator('\t'));
    EXPECT_FALSE(IsSeparator('\n'));
    EXPECT_EQ(StrOfBool(true), "YES");
    EXPECT_EQ(StrOfBool(false), "NO");
}

TEST(ParseNumber, ParsesPointAndComma) {
    // One comma or one point serves as the decimal mark, and white space around the number is
    // ignored. A value too small for a double, such as 1e-400, counts as read and becomes 0.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {" -1.5e3 ", -1500}, {"2,75", 2.75}, {"3.5", 3.5},     {"+7", 7},     {"1E-2", 0.01},
        {".5", 0.5},         {"5.", 5},      {"\t42\r\n", 42}, {"1e-400", 0}, {"-0,5E+1", -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double v = -99;
        int status = -99;
        status = ParseNumber(c.text, v);
        EXPECT_EQ(status, 0);
        EXPECT_DOUBLE_EQ(v, c.value);
    }
}

TEST(ParseNumber, RejectsWhatIsNotOneNumber) {
    // Two marks in one text are refused in either order, so thousands separators are not
    // understood; neither are hexadecimal numbers or units.
    const char* texts[] = {"12 3", "1,234.5", "1.234,5", "abc", "1e", "-", "1.2.3", "0x10", "5 V"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        double v = 0;
        int status = 0;
        status = ParseNumber(t, v);
        EXPECT_GT(status, 0);
    }
    double v = 0;
    int status = 0;
    status = ParseNumber("12 3", v);
    // The positive status says more than failure: it is 3 here, and the blank that breaks the
    // number is the third character.
    EXPECT_EQ(status, 3);
}

TEST(ParsePointReal, OnlyAWholeFiniteNumberWithAPoint) {
    // This reader is stricter than ParseNumber, which takes surrounding blanks, a comma, nan, inf
    // and an overflowing 1e999.
    const struct {
        const char* Text;
        bool Ok;
        double Value;
    } cases[] = {
        {"12.5", true, 12.5}, {"-0.25", true, -0.25}, {"+3", true, 3},     {"1.5e2", true, 150}, {"", false, 0},
        {"+", false, 0},      {"+-1", false, 0},      {"12,5", false, 0},  {" 1", false, 0},     {"1 ", false, 0},
        {"nan", false, 0},    {"inf", false, 0},      {"1e999", false, 0}, {"0x10", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The 7 must survive each refusal, so a caller can preset a default.
        double v = 7;
        EXPECT_EQ(ParsePointReal(c.Text, v), c.Ok);
        EXPECT_EQ(v, c.Ok ? c.Value : 7.0);
    }
}

TEST(ParseNumber, EmptyTextLeavesValue) {
    for (const char* t : {"", "  \t "}) {
        double v = 8.5;
        int status = 0;
        status = ParseNumber(t, v);
        // Empty text has a status of its own, -1, apart from the positive ones for malformed text,
        // and the value is left as it was.
        EXPECT_EQ(status, -1);
        EXPECT_EQ(v, 8.5);
    }
}

TEST(ParseNumber, AcceptsInfAndNanInAnyCase) {
    double v = 0;
    int status = 1;
    status = ParseNumber("Nan", v);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::isnan(v));
    status = ParseNumber("-inf", v);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::isinf(v) && v < 0);
    status = ParseNumber("INF", v);
    EXPECT_TRUE(std::isinf(v) && v > 0);
}

TEST(ParseNumber, FloatFormAndOverflow) {
    float f = 0;
    int status = 1;
    status = ParseNumber("3,25", f);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(f, 3.25f);
    // 1e300 fits a double but not a float. Overflow is no error but gives an infinity with status
    // 0, so a caller that needs a finite value must test for it.
    status = ParseNumber("1e300", f);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::isinf(f));
    double d = 0;
    status = ParseNumber("-1e999", d);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::isinf(d) && d < 0);
}

TEST(Numbers, PowerAndLogarithm) {
    TRecordingMessages rec;
    EXPECT_NEAR(RPow(10, -2), 0.01, 1e-15);
    // A base of 0 gives 0 even for exponent 0, where std::pow gives 1. A negative base gives 0
    // too, even for the whole exponent 2, and is the case reported as a fault.
    EXPECT_EQ(RPow(0, 0), 0.0);
    EXPECT_EQ(RPow(10, 3), 1000.0);
    EXPECT_FALSE(CheckedRPow(10, 3).Fault);
    EXPECT_FALSE(CheckedRPow(0, 0).Fault);
    EXPECT_TRUE(rec.Messages.empty());
    EXPECT_EQ(RPow(-2, 2), 0.0);
    const TCheckedNumber negative = CheckedRPow(-2, 2);
    EXPECT_EQ(negative.Value, 0.0);
    ASSERT_TRUE(negative.Fault);
    // The checked form returns the fault beside the value and shows nothing itself; showing it is
    // left to the caller.
    rec.Show(*negative.Fault);
    ASSERT_EQ(rec.Messages.size(), 1u);
    EXPECT_EQ(rec.Messages[0].Text, "Negative argument!");
    EXPECT_EQ(rec.Messages[0].Title, "rpow");
    EXPECT_EQ(Lg(1000), 3.0);
    EXPECT_NEAR(Lg(2), 0.30103, 1e-5);
}

TEST(Numbers, LogarithmOfNonPositiveShowsMessageAndGivesNaN) {
    TRecordingMessages rec;
    // The order matters below: the first message belongs to -1234.5, written with three
    // significant digits, the second to 0.
    for (const double x : {-1234.5, 0.0}) {
        const TCheckedNumber lg = CheckedLg(x);
        EXPECT_TRUE(std::isnan(lg.Value));
        EXPECT_TRUE(std::isnan(Lg(x)));
        ASSERT_TRUE(lg.Fault);
        rec.Show(*lg.Fault);
    }
    ASSERT_EQ(rec.Messages.size(), 2u);
    EXPECT_EQ(rec.Messages[0].Kind, TMessageKind::Error);
    EXPECT_EQ(rec.Messages[0].Text, "Logarithmus argument is -1.23e3");
    EXPECT_EQ(rec.Messages[0].Title, "Error My.lg");
    EXPECT_EQ(rec.Messages[1].Text, "Logarithmus argument is 0");
    // A NaN argument passes through as NaN without a fault, so the number of messages stays at
    // two.
    EXPECT_TRUE(std::isnan(Lg(std::nan(""))));
    EXPECT_FALSE(CheckedLg(std::nan("")).Fault);
    EXPECT_EQ(rec.Messages.size(), 2u);
}

TEST(Numbers, SwapAndLimit) {
    int a = 1;
    int b = 2;
    SwapValues(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    double x = 1.5;
    double y = -3;
    SwapValues(x, y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 1.5);

    // The bounds may come in either order: with 10 and 5 the range is still 5 to 10, so 15 becomes
    // 10 and 3 becomes 5.
    struct Case {
        int value, min, max, expected;
    } cases[] = {{15, 10, 5, 10}, {3, 10, 5, 5}, {7, 5, 10, 7}, {-1, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        int i = c.value;
        Limit(i, c.min, c.max);
        EXPECT_EQ(i, c.expected);
    }
    double d = 15;
    Limit(d, 10, 5);
    EXPECT_EQ(d, 10);
    // NaN is neither below nor above a bound and stays NaN.
    d = std::nan("");
    Limit(d, 0, 1);
    EXPECT_TRUE(std::isnan(d));
}

TEST(Numbers, AlmostEqualBothForms) {
    EXPECT_FALSE(AlmostEqual(0.0f, 5.0f));
    EXPECT_FALSE(AlmostEqual(0.0, 5.0, 3));
    EXPECT_TRUE(AlmostEqual(1E-12f, 0.0f));
    EXPECT_FALSE(AlmostEqual(1E-10f, 0.0f));
    EXPECT_TRUE(AlmostEqual(1.00005f, 1.0f));
    EXPECT_FALSE(AlmostEqual(1.0002f, 1.0f));
    EXPECT_FALSE(AlmostEqual(-1.0f, 1.0f));
    // The tolerance for 3 goes with the size of the numbers: 0.0015 / 2 = 0.00075 lies below 0.001
    // and passes, 0.0025 / 2 = 0.00125 does not. Against zero the difference itself counts.
    EXPECT_TRUE(AlmostEqual(2.0015, 2.0, 3));
    EXPECT_FALSE(AlmostEqual(2.0025, 2.0, 3));
    EXPECT_TRUE(AlmostEqual(0.0005, 0.0, 3));
    EXPECT_FALSE(AlmostEqual(0.002, 0.0, 3));
}
