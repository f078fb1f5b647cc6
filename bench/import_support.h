// Support of the import benchmarks: a generated year of one-minute logger data, the peak memory.
#pragma once

#include <string>

// Lines of the file's body: one per minute of 2019.
inline constexpr int MinutesOf2019 = 365 * 1440;

// Writes the file into the temporary folder and returns its path (empty when it cannot be written):
// five header lines, then date, time and the power in W with a decimal comma and, with current
// set, a current in A with a decimal point.
std::string WriteYearFile(const std::string& name, bool current);

namespace sunvera {
class TCurve;
} // namespace sunvera

namespace benchmark {
class State;
} // namespace benchmark

// Imports path into curve as the window and the inspector do, without questions (the layout found,
// then the load in local time UTC+1 with daylight saving, or in the zone named); the points read, or -1
// when it failed.
int ImportWithoutQuestions(const std::string& path, sunvera::TCurve& curve, const std::string& zone = {});
// Times that import of the file at path (written by the benchmark, removed afterwards; empty when it
// could not be written), which must read points; reports the points and the peak memory.
void TimeImport(benchmark::State& state, const std::string& path, int points, const std::string& zone = {});

// Peak resident memory of the process so far, in MB.
double PeakResidentMegabytes();
