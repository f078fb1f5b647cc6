// Line-by-line reading of a job text held in memory, and the messages about bad lines.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace plenwick {

// Walks the lines of a text; a line ends at LF, a CR before it is dropped, a last line may lack its LF.
class TLineCursor {
public:
    TLineCursor(const char* begin, const char* end) : m_p(begin), m_end(end) {}

    // Takes the next line; false at the end of the text.
    bool Next(std::string_view& line) {
        if (m_p == m_end) {
            return false;
        }
        const void* found = std::memchr(m_p, '\n', static_cast<std::size_t>(m_end - m_p));
        const char* nl = static_cast<const char*>(found);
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
    const char* m_p;
    const char* m_end;
};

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
