// Line-by-line reading of a job text held in memory, and the messages about bad lines.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace plenwick {

// The eight bytes at p as a word whose bytes equal to LF, and only those, have their high bit set
// (little-endian byte order: the first byte is the lowest).
inline std::uint64_t LineEndBits(const char* p) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu;
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    const std::uint64_t x = w ^ (ones * '\n');
    return ~(((x & low7) + low7) | x | low7);
}

// Walks the lines of a text; a line ends at LF, a CR before it is dropped, a last line may lack its LF.
class TLineCursor {
public:
    TLineCursor(const char* begin, const char* end) : m_p(begin), m_end(end) {}

    // Takes the next line; false at the end of the text.
    bool Next(std::string_view& line) {
        if (m_p == m_end) {
            return false;
        }
        const char* nl = FindLineEnd(m_p, m_end);
        const char* e = nl ? nl : m_end;
        line = std::string_view(m_p, static_cast<std::size_t>(e - m_p));
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        m_p = nl ? nl + 1 : m_end;
        return true;
    }

    const char* Position() const { return m_p; }

private:
    // Returns the first LF in [p, end) or nullptr. The lines of a job are short (a number or a time stamp):
    // eight bytes at a time in a word (a byte equal to LF becomes a set high bit of its own, exactly), the rest
    // through memchr.
    static const char* FindLineEnd(const char* p, const char* end) {
        if constexpr (std::endian::native == std::endian::little) {
            for (int word = 0; word < 4 && end - p >= 8; ++word, p += 8) {
                const std::uint64_t matches = LineEndBits(p);
                if (matches != 0) {
                    return p + std::countr_zero(matches) / 8;
                }
            }
        }
        return static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    }

    const char* m_p;
    const char* m_end;
};

// Returns the number of LF bytes in [p, end), eight bytes at a time.
inline std::size_t CountLineEnds(const char* p, const char* end) {
    std::size_t n = 0;
    for (; end - p >= 8; p += 8) {
        // The high bit of every byte that equals LF, shifted to the low bit and summed up by the multiplication.
        n += static_cast<std::size_t>(((LineEndBits(p) >> 7) * 0x0101010101010101u) >> 56);
    }
    for (; p != end; ++p) {
        n += *p == '\n' ? 1 : 0;
    }
    return n;
}

// Returns file text for a message: control bytes become blanks (so that nothing echoed can break or
// colour a line of "Output.log") and a text of more than 40 bytes is cut at a character start, "..."
// marking the cut.
inline std::string Shortened(std::string_view text) {
    constexpr std::size_t maxBytes = 40;
    std::size_t cut = text.size();
    if (cut > maxBytes) {
        cut = maxBytes;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
    }
    std::string s(text.substr(0, cut));
    for (char& c : s) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') {
            c = ' ';
        }
    }
    if (cut < text.size()) {
        s += "...";
    }
    return s;
}

// Returns the text quoted for a message, as Shortened.
inline std::string Quoted(std::string_view text) {
    return '"' + Shortened(text) + '"';
}

} // namespace plenwick
