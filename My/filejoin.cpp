// Joining the curves of several files: time order, overlaps at the joins, gaps between the files.
#include "My/filejoin.h"
#include "My/text.h"

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace sunvera {

// Sorts indices instead of the curves, so parts stays unchanged, and builds into from nothing:
// points it held before are discarded. Each part must already be in time order, with Count no
// larger than its Item.
std::int32_t JoinCurves(std::vector<TCurve>& parts, TCurve& into) {
    std::vector<std::size_t> order(parts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Empty parts sort last, so Item[0] is read only where a point exists. Parts with equal starts
    // keep their order, so the one listed later wins.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const bool ea = parts[a].Count == 0;
        const bool eb = parts[b].Count == 0;
        return !ea && !eb ? parts[a].Item[0].X < parts[b].Item[0].X : !ea && eb;
    });
    std::size_t total = 0;
    for (const TCurve& p : parts) {
        total += static_cast<std::size_t>(p.Count);
    }
    into.Item.clear();
    into.Item.reserve(total);
    std::int32_t dropped = 0;
    for (const std::size_t k : order) {
        const TCurve& p = parts[k];
        if (p.Count == 0) {
            continue;
        }
        const double first = p.Item[0].X - 0.5 / 86400.0; // the same second is the same time
        // X counts days, so the margin is half a second: before a part starting at 10:00:00, a
        // point at 09:59:59.6 goes and one at 09:59:59 stays. When days 1 to 10 are followed by a
        // part with days 3 and 4, eight points go and days 5 to 10 do not return.
        while (!into.Item.empty() && into.Item.back().X >= first) {
            into.Item.pop_back();
            ++dropped;
        }
        into.Item.insert(into.Item.end(), p.Item.begin(), p.Item.begin() + p.Count);
    }
    into.Count = static_cast<std::int32_t>(into.Item.size());
    into.OK = into.Count > 0;
    return dropped;
}

TJoinLoad JoinFiles(const std::vector<std::string>& paths, const TPreviewChoices& choices, TCurve& curve,
                    bool toKilowatt) {
    TJoinLoad r;
    std::vector<TCurve> parts;
    parts.reserve(paths.size());
    for (const std::string& path : paths) {
        TImportPreview preview;
        TCurve part;
        part.MinTimeSteps = curve.MinTimeSteps;
        part.ShiftTimeToUTC = curve.ShiftTimeToUTC;
        const std::string name = std::filesystem::path(path).filename().string();
        if (!preview.Open(path, choices.TimeZone, choices.DaylightSaving, choices.Zone)) {
            r.Warnings.push_back(name + ": " + preview.Error());
            continue;
        }
        // The choices go in between Open and Load, so that every file is read with the one
        // confirmed layout.
        preview.Take(choices);
        const TImportLoad load = preview.Load(part, toKilowatt);
        for (const std::string& w : load.Warnings) {
            r.Warnings.push_back(name + ": " + w);
        }
        // Only files that gave points count in Files and Gaps; one whose points JoinCurves drops
        // later still counts.
        if (load.Status == 0 && part.Count > 0) {
            r.Gaps += load.Gaps;
            ++r.Files;
            parts.push_back(std::move(part));
        }
    }
    curve.TimeZone = choices.TimeZone;
    curve.DaylightSaving = choices.DaylightSaving;
    curve.TimeZoneName = choices.Zone;
    curve.YColumn = ColumnOfField(choices.Layout, choices.ValueColumn); // as the user counts, as Load sets it
    // The joined series is a time series as each of its files is: its diagram has a time axis.
    curve.UseDate = true;
    // Daily stamps carry no clock time unless WideFirstColumn is set: daily with 0 gives false,
    // daily with 2 gives true.
    curve.UseTime = !DailyStamps(choices.Layout) || choices.Layout.WideFirstColumn != 0;
    r.Dropped = JoinCurves(parts, curve);
    r.Status = curve.Count > 0 ? 0 : 1;
    return r;
}

std::vector<std::string> DataFilesOfFolder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string ext = AsciiLower(entry.path().extension().string());
        if (entry.is_regular_file(ec) && (ext == ".csv" || ext == ".txt" || ext == ".dat" || ext == ".log")) {
            files.push_back(entry.path().string());
        }
    }
    // Names sort by character, not by number: "10.csv" comes before "2.csv".
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace sunvera
