// Clipping: measured power held at a ceiling while the expected power is clearly above it. The rule, its
// thresholds and the plateaus of each day.
#pragma once

#include "check/daygrid.h"

#include <vector>

namespace sunvera {

// The clipping rule, in one place. An inverter that limits its output holds the power at one level, to the
// noise of its control and of the meter (±1 % for a meter of class 1, IEC 62053-21), whenever the array could
// give more. A flat top is no proof: measured clear days of tilted planes stay within ±1.5 % for two hours
// around noon, and a model with the wrong turbidity or orientation is more peaked than they are. So a
// plateau at the day's top counts only
// - at the inverter's limit of the plant file, the expected power at it or above; or
// - at one level on several days, each time with the expected power, scaled to the measured on the
//   plateau's shoulders (the hour before and after it, where it must fit to the noise), clearly above.
struct TClippingRule {
    // Half width of the band that a plateau's values keep around their mean, and the band within which
    // plateaus of different days count as one level.
    static constexpr double Band = 0.015;
    // A plateau lasts at least this long and holds at least MinCells values: one or two cells of a
    // 15-minute logger near noon are flat on any clear day.
    static constexpr double MinMinutes = 30;
    static constexpr int MinCells = 3;
    // The shoulders: ShoulderMinutes (at least MinCells cells) on each side with measured above half the
    // level. The expected fitted there by least squares leaves an RMS misfit (over the RMS of the measured)
    // that must stay below ShoulderNRMS; over the plateau it must then rise above the plateau's highest
    // value by ShoulderSignificance times that misfit, and at least by ExpectedAbove. Flat tops of measured
    // clear days under a model that is off reach at most 5 times their misfit (1–4 % above at 0.7–2 %
    // misfit); an inverter's plateau under the plant's own model rises above a misfit near 0.
    static constexpr double ShoulderMinutes = 60;
    static constexpr double ShoulderNRMS = 0.015;
    static constexpr double ShoulderSignificance = 8;
    static constexpr double ExpectedAbove = 0.005;
    // Days with such plateaus at one level (within Band) that make it a ceiling.
    static constexpr int CeilingDays = 3;
};

// A plateau: cells First … Last of a day, its mean measured power (kW), whether it sits at the inverter's
// limit with the expected at it, and whether the expected fitted on its shoulders lies clearly above.
struct TPlateau {
    int First = 0, Last = -1;
    double LevelKW = 0;
    bool AtLimit = false;
    bool ExpectedAbove = false;
};

// The flat plateaus at the top of one day, expected aligned by lag; limitKW is the inverter's limit (0: not
// known).
std::vector<TPlateau> DayPlateaus(const TGrid& grid, const TDayGrid& day, int lag, double limitKW);

// Keeps the plateaus at a ceiling (TClippingRule); plateaus[i] belongs to day i.
void KeepCeilings(std::vector<std::vector<TPlateau>>& plateaus);

// Clipping of a day: minutes, mean level, spans, and a mark per cell of the day.
struct TDayClip {
    double Minutes = 0;
    double LevelKW = 0;
    std::vector<TClipSpan> Spans;
};

// The clipping of a day from its kept plateaus; clipped gets one mark per cell.
TDayClip ClipOfDay(const TGrid& grid, const TDayGrid& day, const std::vector<TPlateau>& plateaus,
                   std::vector<unsigned char>& clipped);

} // namespace sunvera
