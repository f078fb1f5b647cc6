// The layout analysis of measured-data files: column census, body start and column roles.
#include "My/analysis.h"
#include "My/datalines.h"
#include "My/files.h"
#include "My/messages.h"
#include "My/parallel.h"
#include "My/tablelayout.h"
#include "My/text.h"

#include <algorithm>

#include <utility>
#include <vector>

namespace sunvera {

namespace {

// Field counts of every line and how often each non-zero count occurs, in order of first appearance.
struct TCensus {
    std::vector<std::int32_t> Counts;
    std::vector<std::pair<std::int32_t, std::int32_t>> Frequencies;
};

void AddCount(TCensus& census, std::int32_t count) {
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

// Runs work(begin, end) over the index range [begin, end), split in two halves on two threads
// when the range is long; an exception of either half is rethrown here once both have ended.
template <typename TWork> void OnTwoThreads(std::size_t begin, std::size_t end, const TWork& work) {
    constexpr std::size_t Long = 50000;
    if (end - begin < Long) {
        work(begin, end);
        return;
    }
    const std::size_t middle = begin + (end - begin) / 2;
    RunParts(2, [&](unsigned part) { part == 0 ? work(begin, middle) : work(middle, end); });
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
    bool Used = false; // false for an empty line
    std::int32_t Date = 0;
    std::int32_t Time = 0;
    std::vector<std::int32_t> Values;
};

void FindRoles(std::string_view trimmed, const std::string& separators, const std::string& ignoreCharacters,
               bool allowTime, std::size_t maxValues, TLineRoles& roles, TFieldClassifier& classifier,
               std::string& field) {
    roles.Used = true;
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

// Positions of the date, the time and the first values of one line, kept from the census so that
// the body need not be split again (positions up to MaxPosition, up to MaxKept values; 12 bytes a
// line, so that a year of minutes keeps them in 6 MB).
struct TKeptRoles {
    static constexpr std::size_t MaxKept = 8;
    static constexpr std::int32_t MaxPosition = 255; // a line with more fields is split again
    std::uint8_t Date = 0;
    std::uint8_t Time = 0;
    std::uint8_t Count = 0;
    bool Used = false;
    std::uint8_t Values[MaxKept] = {};
};

// The readable fields of one trimmed line, as CountReadableFields counts them, and its roles.
std::int32_t CountAndKeep(std::string_view trimmed, const std::string& separators, const TCharSet& separatorSet,
                          const std::string& ignore, bool allowTime, TFieldClassifier& classifier, std::string& work,
                          TKeptRoles& kept, bool& overflow) {
    kept = TKeptRoles{};
    if (separators.empty()) {
        overflow = true; // the roles pass splits such lines itself
        return 0;
    }
    kept.Used = !trimmed.empty();
    TFieldSplitter splitter(trimmed, separatorSet);
    std::string_view raw;
    std::int32_t count = 0;
    std::int32_t position = 0;
    while (splitter.Next(raw)) {
        ++position;
        const TFieldKind kind = classifier.Classify(CleanFieldView(raw, ignore, work));
        overflow = overflow || position > TKeptRoles::MaxPosition;
        const auto p = static_cast<std::uint8_t>(std::min(position, TKeptRoles::MaxPosition));
        if (kind.Number) {
            ++count;
            if (kept.Count < TKeptRoles::MaxKept) {
                kept.Values[kept.Count] = p;
            }
            kept.Count = static_cast<std::uint8_t>(std::min<std::size_t>(kept.Count + 1U, 255U));
        } else if (allowTime && (kind.Date || kind.Time)) {
            ++count;
            kept.Date = kept.Date == 0 && kind.Date ? p : kept.Date;
            kept.Time = kept.Time == 0 && kind.Time ? p : kept.Time;
        }
    }
    return count;
}

// Counts the readable fields of every line and keeps its roles.
void TakeCensus(const TFileLines& file, const std::string& separators, const std::string& ignoreCharacters,
                bool allowTime, TCensus& census, std::vector<TKeptRoles>& kept, bool& overflow) {
    census.Counts.assign(file.Lines.size(), 0);
    kept.assign(file.Lines.size(), TKeptRoles{});
    bool overflows[2] = {false, false};
    OnTwoThreads(0, file.Lines.size(), [&](std::size_t begin, std::size_t end) {
        TFieldClassifier classifier;
        std::string work;
        const TCharSet separatorSet(separators);
        // A flag of this thread's own, stored once: the flags of both threads share a cache line
        // with the other thread's locals.
        bool over = false;
        for (std::size_t i = begin; i < end; ++i) {
            census.Counts[i] = CountAndKeep(TrimView1(file.Lines[i]), separators, separatorSet, ignoreCharacters,
                                            allowTime, classifier, work, kept[i], over);
        }
        overflows[begin == 0 ? 0 : 1] = over;
    });
    overflow = overflows[0] || overflows[1];
    if (census.Counts.empty()) {
        census.Counts.push_back(0); // an empty file is one empty line
    }
    for (const std::int32_t count : census.Counts) {
        AddCount(census, count);
    }
}

// The column layout found so far and the checks of each further body line against it.
struct TLayout {
    std::int32_t DateColumn = 0;
    std::int32_t TimeColumn = 0;
    TArrOfInt ValueColumn;
};

std::string Mismatch(std::int32_t n, std::string_view previous, std::string_view line) {
    return "\r\rLine " + std::to_string(n - 1) + ": " + ShortEcho(previous) + "\r\r" +
           "does not match the previous one" + "\r" + "Line " + std::to_string(n) + ": " + ShortEcho(line);
}

// Compares one line with the layout; returns the error text, or an empty text when it fits.
std::string CompareLine(TLayout& layout, const TLineRoles& roles, bool first, std::int32_t n, std::string_view previous,
                        std::string_view line) {
    if (first || layout.DateColumn == 0) {
        layout.DateColumn = roles.Date;
    } else if (roles.Date != layout.DateColumn) {
        return "Date columns are not at the same positions." + Mismatch(n, previous, line);
    }
    if (first || layout.TimeColumn == 0) {
        layout.TimeColumn = roles.Time;
    } else if (roles.Time != layout.TimeColumn) {
        return "Time columns are not at the same positions.\r\rLine " + std::to_string(n - 1) + ", col " +
               std::to_string(layout.TimeColumn) + ": " + std::string(previous) + "\r" + "Line " + std::to_string(n) +
               ", col " + std::to_string(roles.Time) + ": " + std::string(line);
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

// Walks the body from firstBodyRow to the end in blocks: the roles of a block's lines are found on
// two threads, then each line is compared with the layout in order. The first mismatch's text, or
// an empty text when every line agrees.
std::string FindColumnRoles(const TFileLines& file, const std::vector<TKeptRoles>& kept,
                     const std::string& separators, const std::string& ignoreCharacters, bool allowTime,
                     std::int32_t firstBodyRow, TLayout& layout) {
    constexpr std::size_t Block = 65536;
    const bool useKept = !kept.empty() && layout.ValueColumn.size() <= TKeptRoles::MaxKept;
    std::vector<TLineRoles> roles(std::min(Block, file.Lines.size()));
    std::string_view previous;
    bool first = true;
    for (std::size_t start = static_cast<std::size_t>(std::max(firstBodyRow, 1)) - 1; start < file.Lines.size();
         start += Block) {
        const std::size_t end = std::min(start + Block, file.Lines.size());
        OnTwoThreads(start, end, [&](std::size_t begin, std::size_t stop) {
            TFieldClassifier classifier;
            std::string field;
            for (std::size_t i = begin; i < stop; ++i) {
                TLineRoles& r = roles[i - start];
                r.Used = false;
                if (useKept) {
                    const TKeptRoles& k = kept[i];
                    r.Used = k.Used;
                    r.Date = k.Date; // the census keeps a date or time only where they are allowed
                    r.Time = k.Time;
                    r.Values.assign(k.Values, k.Values + std::min<std::size_t>({k.Count, TKeptRoles::MaxKept,
                                                                                layout.ValueColumn.size()}));
                    continue;
                }
                const std::string_view trimmed = TrimView1(file.Lines[i]);
                if (!trimmed.empty()) {
                    FindRoles(trimmed, separators, ignoreCharacters, allowTime, layout.ValueColumn.size(), r,
                              classifier, field);
                }
            }
        });
        for (std::size_t i = start; i < end; ++i) {
            if (!roles[i - start].Used) {
                continue;
            }
            const auto n = static_cast<std::int32_t>(i) + 1;
            const std::string error = CompareLine(layout, roles[i - start], first, n, previous, file.Lines[i]);
            if (!error.empty()) {
                return error;
            }
            first = false;
            previous = file.Lines[i];
        }
    }
    return {};
}

void ShowLateBodyWarning(const std::string& path, std::int32_t bodyCount, std::int32_t firstBodyRow,
                         TFeedback& feedback) {
    feedback.Info("Analyzing file\r" + path + "\r\r" + "Continuous rows with " + std::to_string(bodyCount) +
                    (bodyCount == 1 ? " readable column" : " readable columns") + "\r" + "are only found from line number " + std::to_string(firstBodyRow) +
                    "!" + "\r\r" + "There could be faulty lines within the data body.",
                "Warning");
}

} // namespace

void TDataFileLayout::TakeInto(TCurve& curve) const {
    curve.FirstBodyRow = FirstBodyRow;
    curve.NumberOfColumnsInBody = NumberOfColumnsInBody;
    curve.DateColumn = DateColumn;
    curve.TimeColumn = TimeColumn;
    curve.NumberOfValueColumns = NumberOfValueColumns();
    curve.ValueColumn = ValueColumn;
}

TDataFileLayout AnalyzeDataFile(const std::string& path, const std::string& separators,
                                const std::string& ignoreCharacters, bool allowTime, bool showStartOfBodyError,
                                TFeedback& feedback, const TLentLines* lent) {
    TDataFileLayout failed;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) {
        feedback.Error("Failed to open \"" + path + "\"." + "\r\r\r" +
                         "Check if it is blocked by another program or removed.",
                     "Error in procedure AnalyzeDataFile");
        return failed;
    }
    const TSaidFileLines shared = ReadFileLinesSaying(path, feedback, lent);
    if (!shared.File) {
        return failed;
    }
    const TFileLines& file = *shared.File;
    TCensus census;
    std::vector<TKeptRoles> kept;
    bool overflow = false;
    TakeCensus(file, separators, ignoreCharacters, allowTime, census, kept, overflow);
    if (overflow) {
        kept.clear();
    }
    if (census.Frequencies.empty()) {
        feedback.Error(path + " holds no time series: no line has a date or time and a number.", "Error");
        return failed;
    }
    const std::int32_t bodyCount = BodyColumnCount(census);
    const std::int32_t firstBodyRow = BodyStart(census, bodyCount);
    // A heading on the first line above the data is the ordinary layout, whatever the file's length.
    if (0.2 * static_cast<double>(census.Counts.size()) < firstBodyRow && firstBodyRow > 2 && showStartOfBodyError) {
        ShowLateBodyWarning(path, bodyCount, firstBodyRow, feedback);
    }
    census = {};
    TLayout layout;
    layout.ValueColumn.assign(static_cast<std::size_t>(bodyCount), 0);
    const std::string mismatch = FindColumnRoles(file, kept, separators, ignoreCharacters, allowTime, firstBodyRow, layout);
    if (!mismatch.empty()) {
        feedback.Error(mismatch, "AnalyzeDataFile " + path);
        return failed;
    }
    TDataFileLayout found;
    found.Status = 0;
    found.FirstBodyRow = firstBodyRow;
    found.NumberOfColumnsInBody = bodyCount;
    found.DateColumn = layout.DateColumn;
    found.TimeColumn = layout.TimeColumn;
    found.ValueColumn = layout.ValueColumn;
    std::size_t used = found.ValueColumn.size();
    while (used > 0 && found.ValueColumn[used - 1] == 0) {
        --used;
    }
    found.ValueColumn.resize(used);
    return found;
}

} // namespace sunvera
