// Several files of one data set read with one layout and joined in time order into one curve.
#pragma once

#include "My/importpreview.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sunvera {

// Appends the points of parts to into in the time order of their first points; where a part
// begins before the end of the points before it, those later points are dropped (the later file
// wins). Gaps between the parts stay gaps. Returns the number of points dropped.
std::int32_t JoinCurves(std::vector<TCurve>& parts, TCurve& into);

// What JoinFiles read.
struct TJoinLoad {
    std::int32_t Status = 1;
    std::int32_t Files = 0;
    std::int32_t Dropped = 0; // points of an earlier file overlapped by a later one
    std::int32_t Gaps = 0;
    std::vector<std::string> Warnings; // each with the file's name in front
};

// Reads every path with choices (the layout of the first file, confirmed; the time zone of the
// choices) and joins them into curve, which keeps its MinTimeSteps and ShiftTimeToUTC. A file that cannot be read is
// named in the warnings and left out; status 0 when any points were read.
TJoinLoad JoinFiles(const std::vector<std::string>& paths, const TPreviewChoices& choices, TCurve& curve,
                    bool toKilowatt);

// The data files of a folder (names ending in .csv, .txt, .dat or .log, any case), sorted by name.
std::vector<std::string> DataFilesOfFolder(const std::string& folder);

} // namespace sunvera
