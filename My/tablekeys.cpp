// The key column of a long layout, found over the whole file.
#include "My/tablekeys.h"

#include "My/tablestamp.h"

#include <algorithm>
#include <unordered_map>

namespace sunvera {

namespace {

std::string_view Trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    return a == std::string_view::npos ? std::string_view() : s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// The highest field number that reading the stamp or the column needs, so a line is split no
// further than that. Columns numbered 0 do not affect the maximum.
std::size_t StampFields(const TTableLayout& l, std::int32_t column) {
    return static_cast<std::size_t>(
        std::max({l.StampColumn, l.TimeColumn, l.YearColumn, l.DayOfYearColumn, l.MonthColumn, l.DayColumn,
                  l.HourColumn, l.MinuteColumn, l.HHMMColumn, l.AmPmColumn, column}));
}

} // namespace

// One pass over the body collects names, line counts and a bit set of names per stamp; the shared
// counts are derived from those sets afterwards, when all names at a stamp are known.
TSeriesCount CountSeries(const TFileLines& file, const TTableLayout& layout, std::int32_t column,
                         std::size_t maxNames) {
    TSeriesCount r;
    // Rows and columns count from 1, and both are reduced by one below, so 0 must not get through.
    // The empty result is no series for NamesSeries.
    if (column < 1 || layout.FirstBodyRow < 1) {
        return r;
    }
    const std::string_view heading = HeadingLine(file, layout);
    const std::size_t maxFields = StampFields(layout, column);
    // For each stamp the names seen at it, one bit per name.
    std::unordered_map<double, std::uint64_t> seen;
    std::vector<std::string_view> fields;
    for (std::size_t row = static_cast<std::size_t>(layout.FirstBodyRow) - 1; row < file.Lines.size(); ++row) {
        // Without a header row the heading is empty, and then this passes over empty lines only.
        if (file.Lines[row] == heading) {
            continue;
        }
        SplitTableLine(file.Lines[row], layout, maxFields, fields);
        TLineStamp stamp;
        // Lines too short for the column or without a readable stamp are left out of every count,
        // Read included.
        if (fields.size() < static_cast<std::size_t>(column) ||
            ReadLineStamp(layout, fields, stamp) != TStampRead::OK) {
            continue;
        }
        const std::string_view name = Trimmed(fields[static_cast<std::size_t>(column) - 1]);
        if (name.empty()) {
            continue;
        }
        const auto it = std::find(r.Names.begin(), r.Names.end(), name);
        // k is the name's index in Names and Lines and its bit number in seen. For a new name it
        // equals the old size, which is where the name is appended, so it stays right after the
        // insertion.
        const auto k = static_cast<std::size_t>(it - r.Names.begin());
        if (it == r.Names.end()) {
            // Counting stops at the first name over the limit; Stamps and Shared are then not
            // filled in.
            if (r.Names.size() == maxNames) {
                r.TooMany = true;
                return r;
            }
            r.Names.emplace_back(name);
            r.Lines.push_back(0);
        }
        ++r.Lines[k];
        ++r.Read;
        // A set has 64 bits, so a caller that allows more names than that gets Lines for the later
        // ones, but no Repeats or Shared.
        if (k < 64) {
            std::uint64_t& bits = seen[stamp.Local];
            // The bit is tested before it is set, so only the second and later lines of a name at
            // one stamp are repeats.
            r.Repeats += (bits >> k & 1U) != 0 ? 1 : 0;
            bits |= std::uint64_t{1} << k;
        }
    }
    r.Stamps = static_cast<std::int32_t>(seen.size());
    r.Shared.assign(r.Names.size(), 0);
    for (const auto& [x, bits] : seen) {
        // bits & (bits - 1) clears the lowest set bit and is non-zero only for two names or more.
        // With bits 101, names 0 and 2 each gain one; with 100 none does. A repeated line adds
        // nothing, as its bit is counted once per stamp.
        for (std::size_t k = 0; k < r.Shared.size() && k < 64 && (bits & (bits - 1)) != 0; ++k) {
            r.Shared[k] += (bits >> k & 1U) != 0 ? 1 : 0;
        }
    }
    return r;
}

bool NamesSeries(const TSeriesCount& c) {
    bool shared = false;
    for (std::size_t k = 0; k < c.Shared.size(); ++k) {
        // One name with two lines or more is enough if at least half as many stamps are shared as
        // it has lines: 3 shared of 5 lines pass, 2 do not.
        shared = shared || (c.Lines[k] >= 2 && c.Shared[k] * 2 >= c.Lines[k]);
    }
    // Repeats may be one line in twenty at most: of 100 lines read, 5 repeats pass and 6 do not.
    return !c.TooMany && c.Names.size() >= 2 && c.Repeats * 20 <= c.Read && shared;
}

namespace {

// The sample lines split once, as far as the last candidate column: each candidate then looks its field up
// instead of splitting every line again (a line of thousands of fields made that quadratic).
std::vector<std::vector<std::string_view>> SplitSamples(const std::vector<std::string_view>& samples,
                                                       const TTableLayout& layout,
                                                       const std::vector<std::int32_t>& candidates) {
    const std::int32_t last = candidates.empty() ? 0 : *std::max_element(candidates.begin(), candidates.end());
    std::vector<std::vector<std::string_view>> split(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SplitTableLine(samples[i], layout, static_cast<std::size_t>(last), split[i]);
    }
    return split;
}

// Whether the column holds two names or more in the sample lines.
bool NamesInSample(const std::vector<std::vector<std::string_view>>& samples, std::int32_t column) {
    std::string_view first;
    for (const std::vector<std::string_view>& fields : samples) {
        const std::string_view name = fields.size() >= static_cast<std::size_t>(column)
                                          ? Trimmed(fields[static_cast<std::size_t>(column) - 1])
                                          : std::string_view();
        if (!name.empty() && !first.empty() && name != first) {
            return true;
        }
        // The first non-empty name is kept for comparison. That suffices: if any two names differ,
        // at least one of them differs from the first.
        first = first.empty() ? name : first;
    }
    return false;
}

} // namespace

void FindKeyColumn(const TFileLines& file, const std::vector<std::string_view>& samples,
                   const std::vector<std::int32_t>& candidates, TTableLayout& layout) {
    const std::vector<std::vector<std::string_view>> split = SplitSamples(samples, layout, candidates);
    for (const std::int32_t column : candidates) {
        // This cheap test on the sample comes first because CountSeries goes through the whole
        // file for each column that passes.
        if (!NamesInSample(split, column)) {
            continue;
        }
        TSeriesCount count = CountSeries(file, layout, column);
        if (!NamesSeries(count)) {
            continue;
        }
        layout.SeriesColumns.push_back(column);
        // The order of the candidates decides: the first that passes becomes the key, and later
        // ones are only listed for ChooseSeriesColumn.
        if (layout.KeyColumn == 0) {
            layout.KeyColumn = column;
            layout.Keys = std::move(count.Names);
            layout.KeyLines = std::move(count.Lines);
        }
    }
}

bool ChooseSeriesColumn(const TFileLines& file, TTableLayout& layout, const std::string& name) {
    // A name of the present key column needs no change and no new count.
    if (std::find(layout.Keys.begin(), layout.Keys.end(), name) != layout.Keys.end()) {
        return true;
    }
    for (const std::int32_t column : layout.SeriesColumns) {
        TSeriesCount count = CountSeries(file, layout, column);
        if (column != layout.KeyColumn &&
            std::find(count.Names.begin(), count.Names.end(), name) != count.Names.end()) {
            // Column, names and line counts are replaced together, as Keys and KeyLines must
            // describe KeyColumn. If no column has the name, the layout stays as it was.
            layout.KeyColumn = column;
            layout.Keys = std::move(count.Names);
            layout.KeyLines = std::move(count.Lines);
            return true;
        }
    }
    return false;
}

} // namespace sunvera
