// Fuzz target: the field recognisers on arbitrary text, with the copy-free field splitting and
// counting of the analysis checked against the word functions they stand in for.
#include "fuzz_support.h"

#include "My/analysis.h"
#include "My/datalines.h"
#include "My/datetime.h"
#include "My/fields.h"
#include "My/loader.h"
#include "My/text.h"

#include <cmath>
#include <string_view>

using namespace sunvera;

namespace {

void CheckDateOutputs(bool accepted, std::int32_t y, std::int32_t m, std::int32_t d) {
    if (accepted) {
        FUZZ_CHECK(y >= 100 && y <= 2100 && IsValidDate(y, m, d));
    }
}

void CheckSplitting(const std::string& s, const std::string& separators) {
    const std::string trimmed = TrimSpacesAndQuotes(s);
    std::string_view rest = trimmed;
    TFieldSplitter splitter(TrimView1(s), separators);
    std::string_view field;
    while (!rest.empty()) {
        const std::string_view word = GetFirstWordUntilSeparators(rest, separators);
        FUZZ_CHECK(splitter.Next(field));
        FUZZ_CHECK(field == word);
    }
    FUZZ_CHECK(!splitter.Next(field));
    TFieldClassifier classifier;
    std::string work;
    for (const bool allowTime : {true, false}) {
        FUZZ_CHECK(CountReadableFields(s, separators, "\"", allowTime, classifier, work) ==
                   GetNumberOfColumns(s, separators, "\"", allowTime));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string s(reinterpret_cast<const char*>(data), size);

    FUZZ_CHECK(TrimView(s) == CutSurroundingSpaces(s));
    FUZZ_CHECK(TrimView1(s) == TrimSpacesAndQuotes(s));
    // A field beyond the longest date or time has no parts: judged without reading them.
    FUZZ_CHECK(CutSurroundingSpaces(s).size() <= MaxDateFieldChars || SeparateNumbers(s, ':').empty());
    std::int32_t a = 0, b = 0, c = 0;
    if (IsTime(s, a, b, c)) {
        FUZZ_CHECK(a >= 0 && a <= 23 && b >= 0 && b <= 59 && c >= 0 && c <= 59);
    }
    CheckDateOutputs(IsDate(s, a, b, c), a, b, c);
    CheckDateOutputs(IsSpecialDate(s, a, b, c), a, b, c);
    FUZZ_CHECK(GetNumberOfColumns(s) >= 0);
    CheckSplitting(s, "; \t");
    CheckSplitting(s, ", \t");
    TDateTime date = 0;
    // The date search runs on file names (at most a path's length), trying every window of the text.
    constexpr std::size_t MaxPathBytes = 4096;
    if (DateContained(s.substr(0, MaxPathBytes), date)) {
        FUZZ_CHECK(std::isfinite(date));
    }
    const std::string utf8 = Utf16LEToUtf8(s);
    FUZZ_CHECK(utf8.size() <= size / 2 * 3);
    return 0;
}
