// Reading Plenwick's result files ("Output.txt", "PV_Irradiation.txt", "GHI.txt"): the one reader of the
// window, the report and the tests, on the result-line format of plenwick/job_format.h.
#pragma once

#include "My/curve.h"

#include <string>

namespace sunvera {

// Reads the result file at path into result, in UTC (zone 0 without daylight saving), with the times as
// written; times that do not increase (own PV data with a repeated hour make the results repeat it) are
// sorted as the own PV data were. Returns the error text, empty on success.
std::string ReadResultFile(const std::string& path, TCurve& result);

// As above onto the times of own, the records of the job: the file holds one line per record, each
// stamp agreeing with its record's time to the second; the points take own's times.
std::string ReadResultFile(const std::string& path, const TCurve& own, TCurve& result);

} // namespace sunvera
