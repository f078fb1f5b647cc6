// Clear days, judged from measured against expected power: the rule, its thresholds and the measures.
#pragma once

#include "check/daygrid.h"

#include <vector>

// The clear-day rule, in one place. It follows the criteria of Reno and Hansen (2016), "Identification of
// periods of clear sky irradiance in time series of GHI measurements", Renewable Energy 90, 520–531 (after
// Long and Ackerman, 2000), carried from 10-minute windows of GHI against clear-sky GHI over to whole days of
// PV power against expected power:
// - their mean and maximum difference become the shape after scaling: the RMS of measured − k · expected over
//   the mean of k · expected, k fitted by least squares (scaling takes out soiling and a wrong peak power);
// - their line length becomes the smoothness: the total variation of measured over twice its maximum, 1 for a
//   single smooth hump, far above 1 when clouds pass;
// - level: k against the level of the plant's brightest days of the season (the 90th percentile of k within
//   30 days, so that a seasonal error of the clear-sky model does not hide the clear days of one season), so
//   a smooth overcast day does not pass.
// The thresholds were set on generated days with and without clouds at 1 to 15 minute steps; their tolerance
// for measurement noise is about that of Reno and Hansen's 75 W/m² in 1000 W/m².
struct TClearDayRule {
    static constexpr double MaxShapeNRMS = 0.08;
    static constexpr double MaxSmoothness = 1.2;
    static constexpr double MinLevel = 0.85;
    // Share of the day's daylight cells (expected above 5 % of its maximum) that must hold a measured value.
    static constexpr double MinCoverage = 0.9;
    static constexpr double DaylightFraction = 0.05;
    // Percentile of the daily scales that stands for the plant's level.
    static constexpr double ReferencePercentile = 0.9;
    // Days on each side of a day whose scales give its reference, and how many valid days that needs.
    static constexpr double ReferenceDays = 30;
    static constexpr int MinReferenceDays = 10;
};

// The measures of one day.
struct TClearMeasures {
    bool Valid = false;
    double ShapeNRMS = 1;
    double Smoothness = 0;
    double Scale = 0;
    double Coverage = 0;
};

// Measures a day with expected aligned by lag (cells measured comes later), leaving out clipped cells.
TClearMeasures MeasureDay(const TGrid& grid, const TDayGrid& day, int lag, const std::vector<unsigned char>& clipped);

// Returns the plant's level: the ReferencePercentile of the scales of valid days (0 without any).
double ReferenceScale(std::vector<double> scales);

// True when the day passes every threshold; level = Scale / ReferenceScale.
bool IsClearDay(const TClearMeasures& measures, double level);
