// Fuzz target: the one-line text of a remembered import layout, which a user may edit in the settings
// file. Whatever is read back is written and read again to the same text.
#include "fuzz_support.h"

#include "My/layouttext.h"

#include <string>

using namespace sunvera;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TLayoutText read = LayoutFromText(text);
    FUZZ_CHECK(read.OK == read.Error.empty());
    if (read.OK) {
        const std::string written = LayoutToText(read.Choices);
        const TLayoutText again = LayoutFromText(written);
        FUZZ_CHECK(again.OK);
        FUZZ_CHECK(LayoutToText(again.Choices) == written);
    }
    return 0;
}
