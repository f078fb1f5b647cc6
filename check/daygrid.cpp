// The regular grid of the check: local calendar, cells per day, daylight window, placing the curves.
#include "check/daygrid.h"

#include "My/loader_line.h"
#include "My/sunangle.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace sunvera {

namespace {

constexpr double Hour = 1.0 / 24;
constexpr double Second = 1.0 / 86400;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Expected power is interpolated across holes of up to this many days (30 minutes).
constexpr double MaxExpectedHole = 30.0 / 1440;
// Largest grid: 60 million cells (more than 100 years of minutes).
constexpr double MaxCells = 6e7;

// The sun's height above DaylightHeight (°).
double SunHeight(TDateTime utc, const TCheckPlant& plant) {
    double azimuth = 0;
    double height = 0;
    CalculateSunAngle(utc, plant.Longitude, plant.Latitude, azimuth, height);
    return height - DaylightHeight;
}

// The instant between lo and hi where the sun height changes sign (lo and hi on different sides).
TDateTime Crossing(TDateTime lo, TDateTime hi, const TCheckPlant& plant) {
    const bool loUp = SunHeight(lo, plant) > 0;
    for (int i = 0; i < 14; ++i) {
        const TDateTime mid = 0.5 * (lo + hi);
        ((SunHeight(mid, plant) > 0) == loUp ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// Sets the day's daylight window from sunrise and sunset around the solar noon of its local date.
void SetDaylight(TDayGrid& day, double step, const TCheckPlant& plant) {
    const TDateTime noon = day.Date + 0.5 - plant.Longitude / 360.0;
    if (SunHeight(noon, plant) <= 0) {
        day.RiseCell = 0;
        day.SetCell = -1;
        return;
    }
    const TDateTime rise = SunHeight(noon - 0.5, plant) > 0 ? day.StartUTC : Crossing(noon - 0.5, noon, plant);
    const TDateTime set =
        SunHeight(noon + 0.5, plant) > 0 ? day.StartUTC + day.Cells * step : Crossing(noon, noon + 0.5, plant);
    day.RiseCell = std::max(0, static_cast<int>(std::ceil((rise - day.StartUTC) / step)));
    day.SetCell = std::min(day.Cells - 1, static_cast<int>(std::floor((set - day.StartUTC) / step)));
}

// The nearest cell of x. Times half-way between two cells (a clock set off by half a step) all go to the later
// one, so that floating-point noise does not send neighbours into the same cell.
long long CellOf(TDateTime x, TDateTime start, double step) {
    return static_cast<long long>(std::floor((x - start) / step + 0.5 + 1e-6));
}

// Puts the valid points of c into cells of out; measured markers are left out.
void Place(const TCurve& c, TGrid& g, std::vector<double>& out, double marker) {
    std::size_t k = 0;
    for (std::int32_t i = 0; i < c.Count; ++i) {
        const TCurveItem& p = c.Item[static_cast<std::size_t>(i)];
        if (!Has(p.X) || !Has(p.Y) || p.Y <= marker) {
            continue;
        }
        long long j = CellOf(p.X, g.Days[k].StartUTC, g.Step);
        while (j >= g.Days[k].Cells && k + 1 < g.Days.size()) {
            ++k;
            j = CellOf(p.X, g.Days[k].StartUTC, g.Step);
        }
        if (j >= 0 && j < g.Days[k].Cells) {
            out[g.Days[k].Offset + static_cast<std::size_t>(j)] = p.Y;
        }
    }
}

// Fills holes of expected up to MaxExpectedHole linearly between the known cells around them.
void FillExpected(TGrid& g) {
    const auto maxCells = static_cast<std::size_t>(MaxExpectedHole / g.Step);
    std::size_t last = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < g.E.size(); ++i) {
        if (!Has(g.E[i])) {
            continue;
        }
        if (last != std::numeric_limits<std::size_t>::max() && i - last > 1 && i - last <= maxCells + 1) {
            for (std::size_t j = last + 1; j < i; ++j) {
                const double f = static_cast<double>(j - last) / static_cast<double>(i - last);
                g.E[j] = g.E[last] + f * (g.E[i] - g.E[last]);
            }
        }
        last = i;
    }
}

// The expected power as the mean over the logging interval that ends (direction −1) or begins (+1) at each
// cell: the integral of the parabola through the cell and its two neighbours over the interval towards the
// one in direction, (5 · next + 8 · this − previous) / 12 (the Newton–Cotes rule for one panel of three
// points); the trapezoid where only the neighbour in direction is known, the value itself where neither.
void AverageOverInterval(TGrid& g, int direction) {
    const std::vector<double> e = g.E;
    const auto n = static_cast<long long>(e.size());
    for (long long i = 0; i < n; ++i) {
        const long long next = i + direction, previous = i - direction;
        if (!Has(e[static_cast<std::size_t>(i)])) {
            continue;
        }
        const double here = e[static_cast<std::size_t>(i)];
        const bool hasNext = next >= 0 && next < n && Has(e[static_cast<std::size_t>(next)]);
        const bool hasPrevious = previous >= 0 && previous < n && Has(e[static_cast<std::size_t>(previous)]);
        double mean = here;
        if (hasNext && hasPrevious) {
            mean = (5 * e[static_cast<std::size_t>(next)] + 8 * here - e[static_cast<std::size_t>(previous)]) / 12;
        } else if (hasNext) {
            mean = 0.5 * (here + e[static_cast<std::size_t>(next)]);
        }
        // Power does not fall below 0 between two values that do not (the parabola may at sunrise).
        g.E[static_cast<std::size_t>(i)] = here >= 0 ? std::max(mean, 0.0) : mean;
    }
}

} // namespace

TStampConvention StampConventionOf(int setting) {
    return setting == 1   ? TStampConvention::IntervalStart
           : setting == 2 ? TStampConvention::IntervalEnd
                          : TStampConvention::Sample;
}

const char* StampConventionText(TStampConvention c) {
    switch (c) {
    case TStampConvention::IntervalStart:
        return "means over the logging interval that begins at their stamps";
    case TStampConvention::IntervalEnd:
        return "means over the logging interval that ends at their stamps";
    case TStampConvention::Sample:
        break;
    }
    return "samples at their stamps";
}

int YearOf(TDateTime t) {
    int y = 0, m = 0, d = 0;
    DecodeDate(t, y, m, d);
    return y;
}

double MainStep(const TCurve& c) {
    if (c.DXMain > 0) {
        return c.DXMain;
    }
    // The most frequent step to the second, over the first 20 000 steps.
    std::map<long long, int> count;
    const std::int32_t n = std::min<std::int32_t>(c.Count, 20001);
    for (std::int32_t i = 1; i < n; ++i) {
        const double dx = c.Item[static_cast<std::size_t>(i)].X - c.Item[static_cast<std::size_t>(i - 1)].X;
        if (Has(dx) && dx > 0) {
            ++count[std::llround(dx / Second)];
        }
    }
    long long best = 0;
    int most = 0;
    for (const auto& [seconds, number] : count) {
        if (number > most) {
            best = seconds;
            most = number;
        }
    }
    return static_cast<double>(best) * Second;
}

TGrid BuildGrid(const TCurve& measured, const TCurve& expected, const TCheckPlant& plant,
                const TCheckSettings& settings, const TCurve* measuredGHI) {
    TGrid g;
    g.Plant = plant;
    g.Step = MainStep(measured);
    if (measured.Count < 3 || !(g.Step >= Second * 0.999 && g.Step <= Hour * 1.001)) {
        g.Error = "The own PV data have no regular time step between 1 s and 1 h.";
        return g;
    }
    TLocalClock clock(plant);
    const TDateTime x0 = measured.Item.front().X;
    const TDateTime x1 = measured.Item[static_cast<std::size_t>(measured.Count - 1)].X;
    if (!Has(x0) || !Has(x1) || x0 < 1 || x1 > EncodeDate(9998, 12, 31)) {
        g.Error = "The own PV data begin or end with a time that is not a date.";
        return g;
    }
    const double first = std::floor(x0 + clock.Offset(x0));
    const double last = std::floor(x1 + clock.Offset(x1));
    if (!Has(first) || !Has(last) || last < first || (last - first + 1) / g.Step > MaxCells) {
        g.Error = "The own PV data are not sorted or span too long a period for the check.";
        return g;
    }
    std::size_t offset = 0;
    for (double d = first; d <= last; ++d) {
        TDayGrid day;
        day.Date = d;
        day.StartUTC = clock.MidnightUTC(d);
        day.Cells = static_cast<int>(std::lround((clock.MidnightUTC(d + 1) - day.StartUTC) / g.Step));
        day.Offset = offset;
        offset += static_cast<std::size_t>(day.Cells);
        SetDaylight(day, g.Step, plant);
        g.Days.push_back(day);
    }
    g.M.assign(offset, NaN);
    g.E.assign(offset, NaN);
    Place(measured, g, g.M, settings.MissingMarker);
    Place(expected, g, g.E, -std::numeric_limits<double>::infinity());
    FillExpected(g);
    if (measuredGHI != nullptr && measuredGHI->Count > 0) {
        g.G.assign(offset, NaN);
        Place(*measuredGHI, g, g.G, -std::numeric_limits<double>::infinity());
    }
    if (plant.Stamps != TStampConvention::Sample) {
        AverageOverInterval(g, plant.Stamps == TStampConvention::IntervalStart ? 1 : -1);
    }
    return g;
}

std::string CellClock(const TGrid& grid, const TDayGrid& day, double j) {
    const TDateTime utc = day.StartUTC + j * grid.Step;
    TLocalClock clock(grid.Plant);
    const long total = std::lround((utc + clock.Offset(utc) - day.Date) * 1440.0);
    const long h = total / 60 % 100;
    const long m = total % 60;
    const char text[5] = {static_cast<char>('0' + h / 10), static_cast<char>('0' + h % 10), ':',
                          static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10)};
    return std::string(text, 5);
}

} // namespace sunvera
