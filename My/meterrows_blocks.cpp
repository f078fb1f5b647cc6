// Blocks of data each under its own banner and heading (utilities' usage downloads: a banner of
// "====" rules and "key: value" lines, then the heading, then the rows of one day or one period).
#include "My/meterrows.h"

#include "My/tablestamp.h"

#include <algorithm>
#include <unordered_map>

namespace sunvera {

namespace {

// Lines looked at for a repeated heading before the layout is detected: a block file repeats its
// heading within its first blocks, and every other file is spared the detection.
constexpr std::size_t FirstLines = 4000;

bool HoldsLetterAndSeparator(std::string_view line) {
    const bool letter =
        std::any_of(line.begin(), line.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; });
    return letter && line.find_first_of(",;\t") != std::string_view::npos;
}

bool RepeatsALine(const TFileLines& file) {
    std::unordered_map<std::string_view, int> seen;
    for (std::size_t i = 0; i < file.Lines.size() && i < FirstLines; ++i) {
        if (HoldsLetterAndSeparator(file.Lines[i]) && ++seen[file.Lines[i]] == 2) {
            return true;
        }
    }
    return false;
}

struct TBlock {
    std::size_t First = 0, Last = 0; // 0-based lines of its first and last data line
    TDateTime Min = 0, Max = 0;      // its earliest and latest stamp
    std::size_t Section = 0;
};

// The blocks of the body: runs of data lines, a new one after lines that hold the heading again.
std::vector<TBlock> FindBlocks(const TFileLines& file, const TTableLayout& layout, std::string_view heading) {
    std::vector<TBlock> blocks;
    std::vector<std::string_view> fields;
    bool headingSince = true; // the heading met since the last data line
    for (std::size_t i = static_cast<std::size_t>(layout.FirstBodyRow) - 1; i < file.Lines.size(); ++i) {
        const std::string_view line = file.Lines[i];
        TLineStamp stamp;
        if (line == heading) {
            headingSince = true;
            continue;
        }
        SplitTableLine(line, layout, 4096, fields);
        if (fields.empty() || ReadLineStamp(layout, fields, stamp) != TStampRead::OK) {
            continue;
        }
        if (headingSince) {
            blocks.push_back({i, i, stamp.Local, stamp.Local, 0});
        }
        TBlock& b = blocks.back();
        b.Last = i;
        b.Min = std::min(b.Min, stamp.Local);
        b.Max = std::max(b.Max, stamp.Local);
        headingSince = false;
    }
    return blocks;
}

// Numbers the sections: a block that overlaps the times of the section so far starts the next.
std::size_t NumberSections(std::vector<TBlock>& blocks) {
    std::size_t section = 0;
    TDateTime lo = blocks.front().Min, hi = blocks.front().Max;
    for (std::size_t k = 1; k < blocks.size(); ++k) {
        TBlock& b = blocks[k];
        if (b.Min <= hi && b.Max >= lo) {
            ++section;
            lo = b.Min;
            hi = b.Max;
        }
        lo = std::min(lo, b.Min);
        hi = std::max(hi, b.Max);
        b.Section = section;
    }
    return section + 1;
}

// line without double quotes (made single) and blanks, quotes and commas at either end.
std::string Cleaned(std::string_view line) {
    std::string s;
    for (const char c : line) {
        s += c == '"' ? '\'' : c;
    }
    const std::size_t a = s.find_first_not_of(" \t',"), b = s.find_last_not_of(" \t',");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The banner lines above the first block of each section (blank lines and headings left out).
std::vector<std::vector<std::string>> Banners(const TFileLines& file, const std::vector<TBlock>& blocks,
                                              std::size_t headingLine, std::string_view heading) {
    std::vector<std::vector<std::string>> banners;
    std::size_t from = 0;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (k == 0 || blocks[k].Section != blocks[k - 1].Section) {
            std::vector<std::string> lines;
            for (std::size_t i = from; i < blocks[k].First; ++i) {
                const std::string text = Cleaned(file.Lines[i]);
                if (!text.empty() && file.Lines[i] != heading && i != headingLine) {
                    lines.push_back(text);
                }
            }
            banners.push_back(std::move(lines));
        }
        from = blocks[k].Last + 1;
    }
    return banners;
}

// The text after "key:" of the banner line with that key, or an empty text.
std::string ValueOf(const std::vector<std::string>& banner, const std::string& key) {
    for (const std::string& line : banner) {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos && line.substr(0, colon) == key) {
            return Cleaned(std::string_view(line).substr(colon + 1));
        }
    }
    return {};
}

// The series names: the values of the first "key: value" banner line that every section has and
// that names each one apart ("Type of readings: Energy Delivered"); else "Series 1", "Series 2" ...
std::vector<std::string> SeriesNames(const std::vector<std::vector<std::string>>& banners) {
    for (const std::string& line : banners.front()) {
        const std::string key = line.substr(0, line.find(':'));
        if (key.size() == line.size()) {
            continue;
        }
        std::vector<std::string> names;
        for (const auto& b : banners) {
            names.push_back(ValueOf(b, key));
        }
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end());
        if (!sorted.front().empty() && std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
            return names;
        }
    }
    std::vector<std::string> names;
    for (std::size_t s = 0; s < banners.size(); ++s) {
        names.push_back("Series " + std::to_string(s + 1));
    }
    return names;
}

std::size_t FieldCount(std::string_view line, const TTableLayout& layout) {
    TTableSplitter splitter(line, layout.Separator, false);
    std::string_view field;
    std::size_t n = 0;
    while (splitter.Next(field)) {
        ++n;
    }
    return n;
}

// line with empty fields up to column count and then field, the separator of layout between.
std::string WithField(std::string_view line, std::size_t count, const std::string& field, const TTableLayout& layout) {
    std::string s(line);
    const std::size_t end = s.find_last_not_of(" \t");
    s.resize(end == std::string::npos ? 0 : end + 1);
    if (s.empty() || s.back() != layout.Separator) {
        s += layout.Separator;
    }
    s.append(count - std::min(count, FieldCount(line, layout)), layout.Separator);
    const bool quote = field.find(layout.Separator) != std::string::npos;
    return s + (quote ? "\"" + field + "\"" : field);
}

} // namespace

TMeterRows BannerBlockRows(const TFileLines& file) {
    TMeterRows r;
    if (!RepeatsALine(file)) {
        return r;
    }
    const TTableLayout layout = DetectTableLayout(file);
    if (!layout.Found || layout.HeaderRow == 0 || layout.WideFirstColumn != 0) {
        return r;
    }
    const std::size_t headingLine = static_cast<std::size_t>(layout.HeaderRow) - 1;
    const std::string_view heading = file.Lines[headingLine];
    std::vector<TBlock> blocks = FindBlocks(file, layout, heading);
    if (blocks.size() < 2) {
        return r;
    }
    const std::size_t sections = NumberSections(blocks);
    if (sections > 1 && layout.BlankRuns) {
        return r; // a series column cannot be added to fields split at blanks
    }
    const std::vector<std::string> names =
        sections > 1 ? SeriesNames(Banners(file, blocks, headingLine, heading)) : std::vector<std::string>{};
    std::size_t count = FieldCount(heading, layout);
    for (const TBlock& b : blocks) {
        for (std::size_t i = b.First; i <= b.Last; ++i) {
            count = std::max(count, FieldCount(file.Lines[i], layout));
        }
    }
    for (const std::string_view line : file.Lines) {
        r.Lines.emplace_back(line);
    }
    if (sections > 1) {
        r.Lines[headingLine] = WithField(heading, count, "Series", layout);
    }
    std::vector<std::string_view> fields;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        for (std::size_t i = k == 0 ? blocks[0].First : blocks[k - 1].Last + 1; i < blocks[k].First; ++i) {
            r.Lines[i] = "#" + std::string(file.Lines[i]);
        }
        for (std::size_t i = blocks[k].First; i <= blocks[k].Last && sections > 1; ++i) {
            TLineStamp stamp;
            SplitTableLine(file.Lines[i], layout, 4096, fields);
            if (!fields.empty() && ReadLineStamp(layout, fields, stamp) == TStampRead::OK) {
                r.Lines[i] = WithField(file.Lines[i], count, names[blocks[k].Section], layout);
            }
        }
    }
    r.Notes.push_back(std::to_string(blocks.size()) +
                      " blocks, each under its own banner and heading, are read as one table");
    if (sections > 1) {
        std::string list;
        for (const std::string& n : names) {
            list += (list.empty() ? "\"" : ", \"") + n + "\"";
        }
        r.Notes.push_back(std::to_string(sections) +
                          " parts of the file cover the same period again: each is a series (" + list + ")");
    }
    r.Found = true;
    return r;
}

} // namespace sunvera
