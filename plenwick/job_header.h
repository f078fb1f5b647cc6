// The header of a job file: the stop request, the plant, the switches and the record count.
#pragma once

#include "plenwick/job.h"
#include "plenwick/job_format.h"
#include "plenwick/job_lines.h"

#include <string>

namespace plenwick {

// Accepted altitudes in m.
constexpr double MinAltitude = -1000;
constexpr double MaxAltitude = 10000;
// Largest accepted peak power in kW (10 GW, beyond any single plant).
constexpr double MaxPeakPower = 1e7;

struct THeaderResult {
    TJobKind Kind = TJobKind::Invalid;
    TJobHeader Header;
    TJobError Error; // set when Kind is Invalid
};

// Reads line 1 and, for a job, lines 2–28 from the cursor. Line 1 "0" is the stop request. Checked: every
// value is a number, longitude −180…180, latitude −90…90, altitude MinAltitude…MaxAltitude, azimuth
// −360…360, tilt 0…180, peak power > 0 up to MaxPeakPower, temperature coefficient −30…30 %/K, albedo 0…1,
// (a, b, ΔT) of one of the four mounting types, switches 0 or 1, a whole record count, 6 lines per record
// and 28 header lines; line 19 a lone 0 or twelve monthly Linke turbidities separated by blanks (each 0 or
// MinLinkeTurbidity…MaxLinkeTurbidity, 0 meaning 3.0); the reserved lines 20–28 are not looked at.
THeaderResult ReadHeader(TLineCursor& cursor);

// Returns "low...high" in the number format of the result files.
std::string FormatRange(double low, double high);

} // namespace plenwick
