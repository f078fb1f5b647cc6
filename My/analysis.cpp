// The layout analysis of measured-data files: column census, body start and column roles.
#include "My/analysis.h"
#include "My/datalines.h"
#include "My/files.h"
#include "My/messages.h"

#include <utility>
#include <vector>

namespace {

// Field counts of every line and how often each non-zero count occurs, in order of first appearance.
struct TCensus {
    std::vector<std::int32_t> Counts;
    std::vector<std::pair<std::int32_t, std::int32_t>> Frequencies;
};

void AddCount(TCensus& census, std::int32_t count) {
    census.Counts.push_back(count);
    if (count == 0) {
        return;
    }
    for (auto& entry : census.Frequencies) {
        if (entry.first == count) {
            ++entry.second;
            return;
        }
    }
    census.Frequencies.emplace_back(count, 1);
}

// Reads every line and counts its readable fields; false after a reported read failure.
bool TakeCensus(TTextReader& reader, const std::string& path, const std::string& separators,
                const std::string& ignoreCharacters, bool allowTime, TCensus& census) {
    std::string line;
    std::string work;
    TFieldClassifier classifier;
    while (reader.ReadLine(line)) {
        AddCount(census, CountReadableFields(line, separators, ignoreCharacters, allowTime, classifier, work));
    }
    if (IOError("Reading file\r\r" + path)) {
        return false;
    }
    if (census.Counts.empty()) {
        census.Counts.push_back(0); // an empty file is one empty line
    }
    return true;
}

std::int32_t BodyColumnCount(const TCensus& census) {
    std::int32_t best = 0;
    std::int32_t bestFrequency = 0;
    for (const auto& [count, frequency] : census.Frequencies) {
        if (frequency > bestFrequency) {
            best = count;
            bestFrequency = frequency;
        }
    }
    return best;
}

// The 1-based first line of the last run of lines whose count is bodyCount.
std::int32_t BodyStart(const TCensus& census, std::int32_t bodyCount) {
    std::size_t i = census.Counts.size();
    while (i > 0 && census.Counts[i - 1] != bodyCount) {
        --i;
    }
    while (i > 1 && census.Counts[i - 2] == bodyCount) {
        --i;
    }
    return static_cast<std::int32_t>(i);
}

// Date, time and value positions of one line.
struct TLineRoles {
    std::int32_t Date = 0;
    std::int32_t Time = 0;
    std::vector<std::int32_t> Values;
};

void FindRoles(std::string_view trimmed, const std::string& separators, const std::string& ignoreCharacters,
               bool allowTime, std::size_t maxValues, TLineRoles& roles, TFieldClassifier& classifier,
               std::string& field) {
    roles.Date = 0;
    roles.Time = 0;
    roles.Values.clear();
    TFieldSplitter splitter(trimmed, separators);
    std::string_view raw;
    std::int32_t position = 0;
    while (splitter.Next(raw)) {
        ++position;
        const TFieldKind kind = classifier.Classify(CleanFieldView(raw, ignoreCharacters, field));
        if (kind.Number) {
            if (roles.Values.size() < maxValues) {
                roles.Values.push_back(position);
            }
        } else if (allowTime) {
            if (roles.Date == 0 && kind.Date) {
                roles.Date = position;
            }
            if (roles.Time == 0 && kind.Time) {
                roles.Time = position;
            }
        }
    }
}

// The column layout found so far and the checks of each further body line against it.
struct TLayout {
    std::int32_t DateColumn = 0;
    std::int32_t TimeColumn = 0;
    TArrOfInt ValueColumn;
};

std::string Mismatch(std::int32_t n, const std::string& previous, const std::string& line) {
    return "\r\rLine " + std::to_string(n - 1) + ": " + previous + "\r\r" + "does not match the previous one" + "\r" +
           "Line " + std::to_string(n) + ": " + line;
}

// Compares one line with the layout; returns the error text, or an empty text when it fits.
std::string CompareLine(TLayout& layout, const TLineRoles& roles, bool first, std::int32_t n,
                        const std::string& previous, const std::string& line) {
    if (first || layout.DateColumn == 0) {
        layout.DateColumn = roles.Date;
    } else if (roles.Date != layout.DateColumn) {
        return "Date columns are not at the same positions." + Mismatch(n, previous, line);
    }
    if (first || layout.TimeColumn == 0) {
        layout.TimeColumn = roles.Time;
    } else if (roles.Time != layout.TimeColumn) {
        return "Time columns are not at the same positions.\r\rLine " + std::to_string(n - 1) + ", col " +
               std::to_string(layout.TimeColumn) + ": " + previous + "\r" + "Line " + std::to_string(n) + ", col " +
               std::to_string(roles.Time) + ": " + line;
    }
    for (std::size_t k = 0; k < layout.ValueColumn.size(); ++k) {
        const std::int32_t position = k < roles.Values.size() ? roles.Values[k] : 0;
        if (layout.ValueColumn[k] == 0) {
            layout.ValueColumn[k] = position;
        } else if (layout.ValueColumn[k] != position) {
            return std::to_string(k + 1) + ". value columns are not at the same positions." +
                   Mismatch(n, previous, line);
        }
    }
    return {};
}

// Walks the body from firstBodyRow to the end; false after a reported mismatch or read failure.
bool FindColumnRoles(TTextReader& reader, const std::string& path, const std::string& separators,
                     const std::string& ignoreCharacters, bool allowTime, std::int32_t firstBodyRow, TLayout& layout) {
    std::string line;
    std::string previous;
    std::string field;
    TFieldClassifier classifier;
    TLineRoles roles;
    bool first = true;
    for (std::int32_t skipped = 1; skipped < firstBodyRow && reader.ReadLine(line); ++skipped) {
    }
    while (reader.ReadLine(line)) {
        const std::string_view trimmed = TrimView1(line);
        if (trimmed.empty()) {
            continue;
        }
        FindRoles(trimmed, separators, ignoreCharacters, allowTime, layout.ValueColumn.size(), roles, classifier,
                  field);
        const auto n = static_cast<std::int32_t>(reader.LineNumber());
        const std::string error = CompareLine(layout, roles, first, n, previous, line);
        if (!error.empty()) {
            ErrorMessage(error, "AnalyzeDataFile " + path);
            return false;
        }
        first = false;
        std::swap(previous, line);
    }
    return !IOError("Reading file\r\r" + path);
}

void ShowLateBodyWarning(const std::string& path, std::int32_t bodyCount, std::int32_t firstBodyRow) {
    InfoMessage("Analyzing file\r" + path + "\r\r" + "Continuous rows with " + std::to_string(bodyCount) +
                    " readable columns" + "\r" + "are only found from line number " + std::to_string(firstBodyRow) +
                    "!" + "\r\r" + "There could be faulty lines within the data body.",
                "WARNING");
}

} // namespace

void AnalyzeDataFile(const std::string& path, const std::string& separators, const std::string& ignoreCharacters,
                     bool allowTime, std::int32_t& firstBodyRow, std::int32_t& numberOfColumnsInBody,
                     std::int32_t& dateColumn, std::int32_t& timeColumn, std::int32_t& numberOfValueColumns,
                     TArrOfInt& valueColumn, bool showStartOfBodyError, std::int32_t& status) {
    status = 1;
    if (!FileExist(path)) {
        ErrorMessage("Failed to open \"" + path + "\"." + "\r\r\r" +
                         "Check if it is blocked by another program or removed.",
                     "Error in procedure AnalyzeDataFile");
        return;
    }
    numberOfColumnsInBody = 0;
    firstBodyRow = 0;
    TTextReader reader;
    IOResult();
    reader.Open(path);
    if (IOError("Open " + path)) {
        return;
    }
    TCensus census;
    if (!TakeCensus(reader, path, separators, ignoreCharacters, allowTime, census)) {
        return;
    }
    if (census.Frequencies.empty()) {
        ErrorMessage(path + "\r\r" + "No line with readable values found!",
                     "Error in TCurve.LoadFromFile: AnalyzeDataFile");
        return;
    }
    const std::int32_t bodyCount = BodyColumnCount(census);
    numberOfColumnsInBody = bodyCount;
    firstBodyRow = BodyStart(census, bodyCount);
    if (0.2 * static_cast<double>(census.Counts.size()) < firstBodyRow && showStartOfBodyError) {
        ShowLateBodyWarning(path, bodyCount, firstBodyRow);
    }
    census = {};
    reader.Open(path);
    if (IOError("Open " + path)) {
        return;
    }
    TLayout layout;
    layout.ValueColumn.assign(static_cast<std::size_t>(bodyCount), 0);
    numberOfValueColumns = bodyCount;
    const bool consistent =
        FindColumnRoles(reader, path, separators, ignoreCharacters, allowTime, firstBodyRow, layout);
    dateColumn = layout.DateColumn;
    timeColumn = layout.TimeColumn;
    valueColumn = layout.ValueColumn;
    if (!consistent) {
        return;
    }
    std::size_t used = valueColumn.size();
    while (used > 0 && valueColumn[used - 1] == 0) {
        --used;
    }
    valueColumn.resize(used);
    numberOfValueColumns = static_cast<std::int32_t>(used);
    status = 0;
}
