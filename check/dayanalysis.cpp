// Energies and gaps and the flank shift of one local day.
#include "check/dayanalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace sunvera {

namespace {

// The largest lag looked at, minutes: a time zone off by two hours, or one hour and daylight saving.
constexpr double MaxLagMinutes = 180;
// Lags of the two coarse searches, minutes: over the whole range, then around the best of the first.
constexpr double CoarseLagMinutes[2] = {15, 5};
// Flanks: expected between these fractions of its maximum of the day.
constexpr double FlankLow = 0.1, FlankHigh = 0.7;
// Steps of the search between cells: the interval of two cells shrinks to 0.618^12 of it, below 0.01 cell.
constexpr int FractionSteps = 12;
// Each flank's own shift is looked for within this many minutes of the day's.
constexpr double FlankSearchMinutes = 30;
// Flank match good enough to tell the shift (RMS over mean, after scaling).
constexpr double MaxFlankNRMS = 0.1;

// The sums of a least-squares fit measured ≈ k · expected over the flank cells at one lag.
struct TFlankFit {
    double Smm = 0, Sme = 0, See = 0, Se = 0;
    int N = 0;
    bool Usable = false;

    double Scale() const { return Sme / See; }
    double Residual() const { return std::max(Smm - Sme * Sme / See, 0.0); }
    // 1 − cos² of the angle between the two flank vectors: 0 for a perfect match.
    double Cost() const { return Usable && Sme > 0 ? Residual() / Smm : 1.0; }
};

struct TFlanks {
    std::vector<int> Cells;
    int Morning = 0; // the first Morning cells lie before the expected maximum
};

TFlanks FindFlanks(const double* e, int n) {
    TFlanks f;
    double emax = 0;
    int jmax = 0;
    for (int j = 0; j < n; ++j) {
        if (Has(e[j]) && e[j] > emax) {
            emax = e[j];
            jmax = j;
        }
    }
    for (int j = 0; j < n && emax > 0; ++j) {
        if (Has(e[j]) && e[j] >= FlankLow * emax && e[j] <= FlankHigh * emax) {
            f.Cells.push_back(j);
            f.Morning += j < jmax ? 1 : 0;
        }
    }
    return f;
}

// The mean of |de/dj| over the mean of e on the flank cells (per cell).
double RelativeSlope(const double* e, int n, const TFlanks& f) {
    double slope = 0, level = 0;
    int count = 0;
    for (const int j : f.Cells) {
        if (j > 0 && j + 1 < n && Has(e[j - 1]) && Has(e[j + 1])) {
            slope += 0.5 * std::fabs(e[j + 1] - e[j - 1]);
            level += e[j];
            ++count;
        }
    }
    return count > 0 && level > 0 ? slope / level : 0;
}

// The fit at lag cell + w (0 ≤ w < 1): measured linear between cells j + cell and j + cell + 1.
template <bool Interpolate>
TFlankFit FitAtCells(const double* m, const double* e, int n, const TFlanks& f, int cell, double w) {
    TFlankFit fit;
    int morning = 0;
    const int all = static_cast<int>(f.Cells.size());
    for (int i = 0; i < all; ++i) {
        const int j = f.Cells[static_cast<std::size_t>(i)];
        const int k = j + cell;
        if (k < 0 || k + (Interpolate ? 1 : 0) >= n) {
            continue;
        }
        const double mv = Interpolate ? m[k] + w * (m[k + 1] - m[k]) : m[k];
        if (!Has(mv)) {
            continue;
        }
        const double ev = e[j];
        fit.Smm += mv * mv;
        fit.Sme += mv * ev;
        fit.See += ev * ev;
        fit.Se += ev;
        ++fit.N;
        morning += i < f.Morning ? 1 : 0;
    }
    const int afternoon = fit.N - morning;
    fit.Usable = fit.N >= 0.8 * all && morning >= 0.5 * f.Morning && afternoon >= 0.5 * (all - f.Morning) &&
                 fit.Smm > 0 && fit.See > 0;
    return fit;
}

TFlankFit FitAt(const double* m, const double* e, int n, const TFlanks& f, double lag) {
    const double cell = std::floor(lag);
    const double w = lag - cell;
    return w == 0 ? FitAtCells<false>(m, e, n, f, static_cast<int>(cell), 0)
                  : FitAtCells<true>(m, e, n, f, static_cast<int>(cell), w);
}

// The lag of least cost within a cell on each side of best (cost bestCost), by a golden-section search
// (Kiefer, 1953); best itself when the search finds nothing lower.
double Refine(const double* m, const double* e, int n, const TFlanks& f, int best, double bestCost) {
    constexpr double ratio = 0.6180339887498949;
    double lo = best - 1.0, hi = best + 1.0;
    double x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
    double f1 = FitAt(m, e, n, f, x1).Cost(), f2 = FitAt(m, e, n, f, x2).Cost();
    for (int i = 0; i < FractionSteps; ++i) {
        if (f1 < f2) {
            hi = x2, x2 = x1, f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = FitAt(m, e, n, f, x1).Cost();
        } else {
            lo = x1, x1 = x2, f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = FitAt(m, e, n, f, x2).Cost();
        }
    }
    const double lag = 0.5 * (lo + hi);
    return FitAt(m, e, n, f, lag).Cost() < bestCost ? lag : best;
}

// The lag (cells, fractional) of least cost: scans of step cells from centre + from to centre + to, each
// around the best of the one before, then between cells.
double BestLag(const double* m, const double* e, int n, const TFlanks& f, int centre,
               std::initializer_list<std::array<int, 3>> scans) {
    int best = centre;
    double bestCost = FitAt(m, e, n, f, centre).Cost();
    for (const auto& [from, to, step] : scans) {
        const int around = best;
        for (int lag = around + from; lag <= around + to; lag += step) {
            const double c = FitAt(m, e, n, f, lag).Cost();
            if (c < bestCost) {
                bestCost = c;
                best = lag;
            }
        }
    }
    return Refine(m, e, n, f, best, bestCost);
}

// The flank cells before (morning) or after the expected maximum.
TFlanks OneFlank(const TFlanks& f, bool morning) {
    TFlanks one;
    const auto split = f.Cells.begin() + f.Morning;
    one.Cells.assign(morning ? f.Cells.begin() : split, morning ? split : f.Cells.end());
    one.Morning = morning ? f.Morning : 0;
    return one;
}

} // namespace

TDayEnergy DayEnergy(const TGrid& g, const TDayGrid& d, const TCheckSettings& settings) {
    TDayEnergy r;
    const double* m = &g.M[d.Offset];
    const double* e = &g.E[d.Offset];
    const double hours = g.Step * 24;
    int last = -1;
    for (int j = 0; j < d.Cells; ++j) {
        if (!Has(m[j])) {
            continue;
        }
        if (last >= 0 && j - last <= settings.GapLimitSteps) {
            const double dt = (j - last) * hours;
            r.MeasuredKWh += 0.5 * (m[j] + m[last]) * dt;
            r.ExpectedKWh += 0.5 * ((Has(e[j]) ? e[j] : 0) + (Has(e[last]) ? e[last] : 0)) * dt;
        }
        last = j;
    }
    int missing = 0;
    int valid = 0;
    for (int j = d.RiseCell; j <= d.SetCell; ++j) {
        if (Has(m[j])) {
            ++valid;
            continue;
        }
        int end = j;
        while (end + 1 <= d.SetCell && !Has(m[end + 1])) {
            ++end;
        }
        missing += end - j + 1;
        const int before = j > 0 && Has(m[j - 1]) ? j - 1 : j;
        const int after = end + 1 < d.Cells && Has(m[end + 1]) ? end + 1 : end;
        if (end - j + 2 > settings.GapLimitSteps) {
            if (r.FirstGap.empty()) {
                r.FirstGap = CellClock(g, d, before) + "\u2013" + CellClock(g, d, after);
            } else {
                ++r.MoreGaps;
            }
        }
        j = end;
    }
    r.MissingMinutes = missing * g.Step * 1440;
    r.NoData = valid == 0 && d.SetCell >= d.RiseCell;
    return r;
}

TDayShift DayShift(const TGrid& g, const TDayGrid& d) {
    TDayShift r;
    const double* m = &g.M[d.Offset];
    const double* e = &g.E[d.Offset];
    const TFlanks f = FindFlanks(e, d.Cells);
    if (f.Morning < 5 || static_cast<int>(f.Cells.size()) - f.Morning < 5) {
        return r;
    }
    const double stepMinutes = g.Step * 1440;
    const int maxLag = static_cast<int>(std::lround(MaxLagMinutes / stepMinutes));
    const int coarse[2] = {std::max(1, static_cast<int>(std::lround(CoarseLagMinutes[0] / stepMinutes))),
                           std::max(1, static_cast<int>(std::lround(CoarseLagMinutes[1] / stepMinutes)))};
    const double lag = BestLag(m, e, d.Cells, f, 0,
                               {{-maxLag, maxLag, coarse[0]},
                                {-coarse[0] + coarse[1], coarse[0] - coarse[1], coarse[1]},
                                {-coarse[1] + 1, coarse[1] - 1, 1}});
    const TFlankFit fit = FitAt(m, e, d.Cells, f, lag);
    if (!fit.Usable || fit.Sme <= 0) {
        return r;
    }
    r.Lag = static_cast<int>(std::lround(lag));
    r.ShiftMinutes = lag * stepMinutes;
    r.Scale = fit.Scale();
    r.FlankNRMS = std::sqrt(fit.Residual() / fit.N) / (r.Scale * fit.Se / fit.N);
    r.Enough = r.FlankNRMS <= MaxFlankNRMS;
    const double slope = RelativeSlope(e, d.Cells, f) / stepMinutes;
    const double fromFit = slope > 0 ? r.FlankNRMS / slope : MaxLagMinutes;
    // A cloud or a model error on one flank moves that flank's own shift: half their difference.
    const int local = std::max(1, static_cast<int>(std::lround(FlankSearchMinutes / stepMinutes)));
    const int centre = static_cast<int>(std::lround(lag));
    const double morning = BestLag(m, e, d.Cells, OneFlank(f, true), centre, {{-local, local, 1}});
    const double afternoon = BestLag(m, e, d.Cells, OneFlank(f, false), centre, {{-local, local, 1}});
    const double flanks = 0.5 * std::fabs(morning - afternoon) * stepMinutes;
    r.UncertaintyMinutes = std::hypot(std::hypot(fromFit, flanks), stepMinutes / std::sqrt(12.0));
    return r;
}

} // namespace sunvera
