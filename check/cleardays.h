// Clear days, judged from the measurement itself: the rule, its thresholds and the measures.
#pragma once

#include "check/daygrid.h"

#include <vector>

namespace sunvera {

// The clear-day rule, in one place. It follows the criteria of Reno and Hansen (2016), "Identification of
// periods of clear sky irradiance in time series of GHI measurements", Renewable Energy 90, 520–531 (after
// Long and Ackerman, 2000), carried over to whole days of PV power, with the clear-sky reference built from
// the measurement, as data-driven clear-sky references of PV analysis are built: an upper quantile of the
// plant's own power at each solar time over the days of about a month. The expected power only bounds the
// shape loosely, so that a wrong turbidity of the model (hazy low sun) cannot make a clear autumn day look
// cloudy: the rule does not depend on the model it helps to fit.
// - smoothness: the total variation of the day's BlockMinutes means over twice their maximum (Reno and
//   Hansen's line length): 1 for a single smooth hump, far above 1 when clouds pass. Measured clear days of
//   fixed planes lie at 1.00–1.07 (noise, the bend of a tilted plane's morning); a cloud that dims one
//   quarter hour by 5 % adds 0.05;
// - no daytime gap: nearly every daylight cell holds a measured value;
// - level: the day's power over the plant's envelope (the EnvelopePercentile of the block means of the days
//   within ±EnvelopeDays at the same solar time, each carried to the day's own sun by the ratio of the
//   expected power of the two days there: the sun sinks by 1 % a day in autumn, while a wrong turbidity
//   changes that ratio little), so that a smooth overcast or hazy day does not pass;
// - shape: the RMS of measured − k · expected over the mean of k · expected, k fitted by least squares; a
//   Linke turbidity off by 3 from the truth (the model's 3.0 under skies of 1.5 to 6) bends the model's
//   curve by up to 0.21 of its mean at the low sun of a winter at 50° N, so only a shape far from any clear
//   sky (snow on the modules until noon, a day-long shadow) fails.
struct TClearDayRule {
    static constexpr double MaxSmoothness = 1.1;
    // Measured or satellite GHI of a clear day is smoother still (no tilted plane's bend): at most this, where
    // it covers MinGHICoverage of the day's core blocks.
    static constexpr double MaxGHISmoothness = 1.05;
    static constexpr double MinGHICoverage = 0.8;
    static constexpr double MaxShapeNRMS = 0.25;
    static constexpr double MinLevel = 0.85;
    // Share of the day's daylight cells (expected above 5 % of its maximum) that must hold a measured value:
    // one missing quarter hour in a winter day of 8 h.
    static constexpr double MinCoverage = 0.97;
    static constexpr double DaylightFraction = 0.05;
    // Means over this many minutes (or the data's step when longer) carry smoothness and the envelope: a
    // 15-minute logger's own interval, and short enough for the bell of a winter day (8 h: 32 blocks).
    static constexpr double BlockMinutes = 15;
    // The envelope: the 90th percentile of the block means over ±15 days (a month, over which the sun's path
    // changes little), or the brightest of them when fewer than 5 days hold a value in the block; the level
    // counts the blocks where the day's expected power reaches 30 % of its maximum (the low sun of the day's
    // ends carries shadows of the horizon).
    static constexpr double EnvelopePercentile = 0.9;
    static constexpr double EnvelopeDays = 15;
    static constexpr int MinEnvelopeDays = 5;
    static constexpr double EnvelopeCore = 0.3;
};

// The measures of one day against the expected power.
struct TClearMeasures {
    bool Valid = false;
    double ShapeNRMS = 1;
    double Smoothness = 0;
    double GHISmoothness = 0; // 0: no measured GHI for the day
    double Scale = 0;
    double Coverage = 0;
};

// Measures a day with expected aligned by lag (cells measured comes later), leaving out clipped cells.
TClearMeasures MeasureDay(const TGrid& grid, const TDayGrid& day, int lag, const std::vector<unsigned char>& clipped);

// The block means of measured power of every day, by solar time: Profiles[i][b] is the mean of day i over
// block b (b = Blocks / 2 starts at solar noon); not a number where the block holds no measured value.
struct TDayProfiles {
    int Blocks = 0;
    std::vector<std::vector<double>> Profiles;
    std::vector<std::vector<double>> Expected; // the same of the expected power
    std::vector<std::vector<double>> GHI;      // the same of measured GHI; empty without it
};
TDayProfiles DayProfiles(const TGrid& grid);

// The total variation of a day's block means over twice their maximum (0 without values).
double Smoothness(const std::vector<double>& profile);

// The smoothness of a day's GHI block means over the blocks where its expected power reaches the envelope's
// core share of its maximum (total variation over the rise to their maximum and the fall from it); 0 where
// GHI covers too few of them.
double GHISmoothness(const std::vector<double>& ghi, const std::vector<double>& expected);

// Each day's level: its power over the envelope of the days around it (0 where no envelope is known).
std::vector<double> EnvelopeLevels(const TGrid& grid, const TDayProfiles& profiles);

// True when the day passes every threshold; level from EnvelopeLevels.
bool IsClearDay(const TClearMeasures& measures, double level);

} // namespace sunvera
