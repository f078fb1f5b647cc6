// Plateaus of measured power at the top of a day, and the ceilings that make them clipping.
#include "check/clipping.h"

#include "check/dayanalysis.h"

#include <algorithm>
#include <cmath>

namespace sunvera {

namespace {

using R = TClippingRule;

// The longest run from first on whose values keep within the band around their mean.
int RunEnd(const double* m, int first, int last) {
    // Each cell from first to last must hold a value; DayPlateaus passes only cells accepted by
    // its high test.
    double lo = m[first], hi = m[first];
    int end = first;
    for (int k = first + 1; k <= last; ++k) {
        const double nlo = std::min(lo, m[k]), nhi = std::max(hi, m[k]);
        // Halving both sides shows the rule: no value may lie further than the fraction Band from
        // the midpoint between the run's lowest and highest. The cell that breaks it is left for
        // the next run.
        if (nhi - nlo > R::Band * (nhi + nlo)) {
            break;
        }
        lo = nlo, hi = nhi, end = k;
    }
    return end;
}

// True when expected, fitted by least squares to measured on the plateau's shoulders, fits there to the
// noise and rises clearly above the plateau.
bool ExpectedClearlyAbove(const TGrid& g, const TDayGrid& d, int lag, const TPlateau& p) {
    const double* m = &g.M[d.Offset];
    const int side = std::max(R::MinCells, static_cast<int>(std::lround(R::ShoulderMinutes / (g.Step * 1440))));
    double smm = 0, sme = 0, see = 0;
    int n = 0;
    for (int k = std::max(0, p.First - side); k <= std::min(d.Cells - 1, p.Last + side); ++k) {
        const double e = Aligned(g, d, k, lag);
        // Only the shoulders enter the fit. The plateau's own cells would pull the fitted curve
        // down to the level it is to be compared with, and cells below half that level are left
        // out too.
        if ((k < p.First || k > p.Last) && Has(m[k]) && Has(e) && m[k] >= 0.5 * p.LevelKW) {
            smm += m[k] * m[k], sme += m[k] * e, see += e * e, ++n;
        }
    }
    if (n < 2 * R::MinCells || !(see > 0 && sme > 0)) {
        return false;
    }
    const double k = sme / see;
    const double nrms = std::sqrt(std::max(smm - sme * sme / see, 0.0) / smm);
    double top = 0, held = 0;
    for (int j = p.First; j <= p.Last; ++j) {
        const double e = Aligned(g, d, j, lag);
        top = Has(e) ? std::max(top, k * e) : top;
        held = std::max(held, m[j]);
    }
    // The margin grows with the misfit on the shoulders, so a noisy day needs a larger excess of
    // expected power. The comparison is with the highest plateau cell, not the mean.
    return nrms <= R::ShoulderNRMS && top >= (1 + std::max(R::ExpectedAbove, R::ShoulderSignificance * nrms)) * held;
}

// The highest expected power over the plateau (kW, 0 without any).
double ExpectedTop(const TGrid& g, const TDayGrid& d, int lag, const TPlateau& p) {
    double top = 0;
    for (int j = p.First; j <= p.Last; ++j) {
        const double e = Aligned(g, d, j, lag);
        top = Has(e) ? std::max(top, e) : top;
    }
    return top;
}

// The days with a plateau under a clearly higher expected power at this level.
int DaysAbove(const std::vector<std::vector<TPlateau>>& p, double level) {
    // A day counts once, however many of its plateaus lie at this level.
    int days = 0;
    for (const auto& day : p) {
        days += std::any_of(day.begin(), day.end(),
                            [&](const TPlateau& q) {
                                return q.ExpectedAbove && std::fabs(q.LevelKW - level) <= R::Band * level;
                            })
                    ? 1
                    : 0;
    }
    return days;
}

} // namespace

std::vector<TPlateau> DayPlateaus(const TGrid& g, const TDayGrid& d, int lag, double limitKW) {
    std::vector<TPlateau> r;
    const double* m = &g.M[d.Offset];
    double top = 0;
    for (int j = 0; j < d.Cells; ++j) {
        top = Has(m[j]) ? std::max(top, m[j]) : top;
    }
    if (!(top > 0)) {
        return r;
    }
    // g.Step * 1440 is the cell length in minutes. The 1e-9 keeps a quotient that rounding leaves
    // just above a whole number from demanding one more cell.
    const int minCells = std::max(R::MinCells, static_cast<int>(std::ceil(R::MinMinutes / (g.Step * 1440) - 1e-9)));
    auto high = [&](int j) { return Has(m[j]) && m[j] >= (1 - 2 * R::Band) * top; };
    for (int j = 0; j < d.Cells; ++j) {
        if (!high(j)) {
            continue;
        }
        int last = j;
        while (last + 1 < d.Cells && high(last + 1)) {
            ++last;
        }
        // Splits a stretch of high cells into consecutive runs, each starting right after the
        // last. RunEnd returns at least first, so the loop always advances; runs shorter than
        // minCells are dropped.
        for (int first = j; first <= last;) {
            const int end = RunEnd(m, first, last);
            TPlateau p{first, end, 0, false, false};
            for (int k = first; k <= end; ++k) {
                p.LevelKW += m[k] / (end - first + 1);
            }
            // A level near the limit is not enough: the expected power, here without any fit, must
            // also come close to the plateau's level or exceed it.
            p.AtLimit = limitKW > 0 && std::fabs(p.LevelKW - limitKW) <= R::Band * limitKW &&
                        ExpectedTop(g, d, lag, p) >= (1 - R::Band) * p.LevelKW;
            p.ExpectedAbove = ExpectedClearlyAbove(g, d, lag, p);
            if (end - first + 1 >= minCells) {
                r.push_back(p);
            }
            first = end + 1;
        }
        j = last;
    }
    return r;
}

void KeepCeilings(std::vector<std::vector<TPlateau>>& plateaus) {
    // The result is built apart because DaysAbove has to count over the complete set for each
    // plateau; removing entries in place would change the counts for later ones. The plateau's own
    // day is among the days counted.
    std::vector<std::vector<TPlateau>> kept(plateaus.size());
    for (std::size_t i = 0; i < plateaus.size(); ++i) {
        std::copy_if(plateaus[i].begin(), plateaus[i].end(), std::back_inserter(kept[i]), [&](const TPlateau& p) {
            return p.AtLimit || (p.ExpectedAbove && DaysAbove(plateaus, p.LevelKW) >= R::CeilingDays);
        });
    }
    plateaus = std::move(kept);
}

TDayClip ClipOfDay(const TGrid& g, const TDayGrid& d, const std::vector<TPlateau>& plateaus,
                   std::vector<unsigned char>& clipped) {
    TDayClip r;
    // One flag per cell of the day, counted from the day's first cell, which is how MeasureDay
    // indexes them.
    clipped.assign(static_cast<std::size_t>(d.Cells), 0);
    double sum = 0;
    int cells = 0;
    for (const TPlateau& p : plateaus) {
        std::fill(clipped.begin() + p.First, clipped.begin() + p.Last + 1, 1);
        // A span ends where the cell after its last one starts: cells 40 to 43 of 15 minutes run
        // from 10:00 to 11:00 after StartUTC.
        r.Spans.push_back({d.StartUTC + p.First * g.Step, d.StartUTC + (p.Last + 1) * g.Step, p.LevelKW});
        sum += p.LevelKW * (p.Last - p.First + 1);
        cells += p.Last - p.First + 1;
    }
    r.Minutes = cells * g.Step * 1440;
    // The mean is weighted by length: 4 cells at 5 kW and 12 at 6 kW give 92 / 16 = 5.75 kW.
    r.LevelKW = cells > 0 ? sum / cells : 0;
    return r;
}

} // namespace sunvera
