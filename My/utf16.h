// Block-wise conversion of UTF-16 little-endian text to UTF-8, for reading such files without a copy.
#pragma once

#include <string>
#include <string_view>

namespace sunvera {

// Converts UTF-16 little-endian bytes to UTF-8 block by block with the same result as converting the
// whole text at once (Utf16LEToUtf8): a unit or surrogate pair cut by a block end waits for the next.
class TUtf16Decoder {
public:
    // Appends the UTF-8 of bytes to out; last says that bytes end the text.
    void Feed(std::string_view bytes, bool last, std::string& out);

private:
    std::string m_carry;
};

} // namespace sunvera
