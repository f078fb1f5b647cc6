// Choosing the converter of a meter or logger format and putting its rows in place of the lines.
#include "My/meterrows.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace sunvera {

// The fields are views into line, so they last only as long as its characters do. There is at
// least one field, even for an empty line, so callers may read the first unchecked; "a, b," gives
// "a", "b" and an empty third.
std::vector<std::string_view> SplitPlain(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t end = line.find(separator);
        std::string_view f = line.substr(0, end);
        while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) {
            f.remove_prefix(1);
        }
        while (!f.empty() && (f.back() == ' ' || f.back() == '\t')) {
            f.remove_suffix(1);
        }
        fields.push_back(f);
        if (end == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(end + 1);
    }
}

// The longest result, such as -1.234567891e-308, fits well within the 32 characters, so the error
// code is not looked at.
std::string NumberText(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 10).ptr;
    return std::string(text, end);
}

bool ConvertMeterRows(TFileLines& file) {
    TMeterRows rows = Nem12Rows(file);
    if (!rows.Found) {
        rows = ScriptLineRows(file);
    }
    if (!rows.Found) {
        rows = BannerBlockRows(file);
    }
    if (!rows.Found) {
        return false;
    }
    std::size_t size = 0;
    for (const std::string& line : rows.Lines) {
        size += line.size() + 1;
    }
    // One block sized beforehand never moves, so the views taken into it while copying stay valid.
    std::shared_ptr<char[]> bytes(new char[size + 1]);
    std::vector<std::string_view> lines;
    lines.reserve(rows.Lines.size());
    char* p = bytes.get();
    for (const std::string& line : rows.Lines) {
        std::memcpy(p, line.data(), line.size());
        lines.emplace_back(p, line.size());
        p += line.size();
        *p++ = '\n';
    }
    // The new lines point into this buffer, so both must be replaced together.
    file.Bytes = std::move(bytes);
    file.Lines = std::move(lines);
    file.Notes = std::move(rows.Notes);
    file.SourceLines = std::move(rows.SourceLines);
    return true;
}

std::vector<std::int32_t> FileLineNumbers(const TFileLines& file, std::vector<std::int32_t> lines) {
    for (std::int32_t& n : lines) {
        if (n >= 1 && static_cast<std::size_t>(n) <= file.SourceLines.size()) {
            n = file.SourceLines[static_cast<std::size_t>(n) - 1];
        }
    }
    // Mapping can break ascending order: 2, 3 becomes 3, 2 above.
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace sunvera
