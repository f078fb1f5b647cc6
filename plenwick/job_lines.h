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

// Returns the text quoted for a message, shortened to 40 characters.
inline std::string Quoted(std::string_view text) {
    constexpr std::size_t maxChars = 40;
    std::string q = "\"";
    q += text.substr(0, maxChars);
    if (text.size() > maxChars) {
        q += "...";
    }
    q += '"';
    return q;
}

} // namespace plenwick
