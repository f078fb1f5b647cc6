// Measuring a day against the clear-day rule: smoothness and level from the measurement, shape against expected.
#include "check/cleardays.h"

#include "check/dayanalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sunvera {

namespace {

// Reduces each day to the figures that IsClearDay compares with the thresholds of TClearDayRule.
// MeasureDay works cell by cell against the aligned expected power and yields scale, shape and
// coverage. DayProfiles averages the days into blocks counted from solar noon, and Smoothness,
// GHISmoothness and EnvelopeLevels work on those block means. MeasureDay leaves both smoothness
// fields at 0, a value that passes the rule, so they must be filled in before IsClearDay is asked.
constexpr double Pi = 3.14159265358979323846;

// The equation of time (days, apparent minus mean solar time) after Spencer (1971), "Fourier series
// representation of the position of the sun", Search 2(5), 172; within 30 s of the sun's true path.
double EquationOfTime(TDateTime date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    const double g = 2 * Pi * (date - EncodeDate(y, 1, 1)) / 365;
    const double minutes = 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                                     0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));
    return minutes / 1440;
}

double BlockDays(const TGrid& g) {
    return std::max(TClearDayRule::BlockMinutes / 1440, g.Step);
}

std::vector<double> ProfileOf(const TGrid& g, const std::vector<double>& series, const TDayGrid& d, int blocks) {
    const double block = BlockDays(g);
    // Solar noon in UTC: at longitude 15 the term 15 / 360 of a day moves it one hour before
    // 12:00, and the equation of time then shifts it by some minutes.
    const TDateTime noon = d.Date + 0.5 - g.Plant.Longitude / 360 - EquationOfTime(d.Date);
    std::vector<double> sum(static_cast<std::size_t>(blocks), 0);
    std::vector<int> count(static_cast<std::size_t>(blocks), 0);
    for (int j = 0; j < d.Cells; ++j) {
        const double m = series[d.Offset + static_cast<std::size_t>(j)];
        // With 96 blocks of 15 minutes, a cell 20 minutes after solar noon falls into block
        // floor(1.33) + 48 = 49. The 1e-6 keeps a cell that rounding puts just below a block's
        // edge from slipping into the block before.
        const double b = std::floor((d.StartUTC + j * g.Step - noon) / block + 1e-6) + blocks / 2;
        if (Has(m) && b >= 0 && b < blocks) {
            sum[static_cast<std::size_t>(b)] += m;
            ++count[static_cast<std::size_t>(b)];
        }
    }
    for (std::size_t b = 0; b < sum.size(); ++b) {
        sum[b] = count[b] > 0 ? sum[b] / count[b] : std::numeric_limits<double>::quiet_NaN();
    }
    return sum;
}

// Takes the value at the rank rounded down, without interpolation: for 30 values and p = 0.9 that
// is index 26. It reorders v, and v must not be empty, since size() - 1 would wrap around.
double Percentile(std::vector<double>& v, double p) {
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

} // namespace

TClearMeasures MeasureDay(const TGrid& g, const TDayGrid& d, int lag, const std::vector<unsigned char>& clipped) {
    TClearMeasures r;
    const double* m = &g.M[d.Offset];
    double emax = 0;
    for (int j = 0; j < d.Cells; ++j) {
        const double ea = Aligned(g, d, j, lag);
        emax = Has(ea) ? std::max(emax, ea) : emax;
    }
    if (!(emax > 0)) {
        return r;
    }
    double smm = 0, sme = 0, see = 0, se = 0;
    int daylightCells = 0, covered = 0, used = 0;
    for (int j = 0; j < d.Cells; ++j) {
        const double ea = Aligned(g, d, j, lag);
        if (!Has(ea) || ea < TClearDayRule::DaylightFraction * emax) {
            continue;
        }
        ++daylightCells;
        // A clipped cell counts as covered, because it was measured, but it stays out of the fit
        // below, where its flat top would distort the shape.
        covered += Has(m[j]) ? 1 : 0;
        if (!Has(m[j]) || clipped[static_cast<std::size_t>(j)]) {
            continue;
        }
        ++used;
        smm += m[j] * m[j];
        sme += m[j] * ea;
        see += ea * ea;
        se += ea;
    }
    // Too few cells, or no positive fit, leave Valid false; the check also protects the divisions
    // below from zero.
    if (used < 10 || see <= 0 || sme <= 0) {
        return r;
    }
    r.Valid = true;
    r.Scale = sme / see;
    // smm - sme * sme / see is the squared error left after the least-squares fit; rounding can
    // take it slightly below 0, hence the max. If measured is exactly twice expected, Scale is 2
    // and the error 0.
    r.ShapeNRMS = std::sqrt(std::max(smm - sme * sme / see, 0.0) / used) / (r.Scale * se / used);
    r.Coverage = static_cast<double>(covered) / daylightCells;
    return r;
}

TDayProfiles DayProfiles(const TGrid& g) {
    TDayProfiles p;
    p.Blocks = static_cast<int>(std::lround(1.0 / BlockDays(g)));
    p.Profiles.reserve(g.Days.size());
    p.Expected.reserve(g.Days.size());
    for (const TDayGrid& d : g.Days) {
        p.Profiles.push_back(ProfileOf(g, g.M, d, p.Blocks));
        p.Expected.push_back(ProfileOf(g, g.E, d, p.Blocks));
        if (!g.G.empty()) {
            p.GHI.push_back(ProfileOf(g, g.G, d, p.Blocks));
        }
    }
    return p;
}

// Means of 0, 2, 4, 1, 0 vary by 8 in total and give 8 / (2 * 4) = 1; a dip, as in 0, 2, 4, 1, 3,
// 0, gives 12 / 8 = 1.5. Missing blocks are skipped, and the step across the gap still counts.
double Smoothness(const std::vector<double>& profile) {
    double tv = 0, top = 0, last = std::numeric_limits<double>::quiet_NaN();
    for (const double v : profile) {
        if (!Has(v)) {
            continue;
        }
        tv += Has(last) ? std::fabs(v - last) : 0;
        top = std::max(top, v);
        last = v;
    }
    return top > 0 ? tv / (2 * top) : 0;
}

double GHISmoothness(const std::vector<double>& ghi, const std::vector<double>& expected) {
    double top = 0;
    for (const double e : expected) {
        top = Has(e) ? std::max(top, e) : top;
    }
    std::vector<double> core;
    int blocks = 0;
    for (std::size_t b = 0; b < ghi.size() && top > 0; ++b) {
        if (Has(expected[b]) && expected[b] >= TClearDayRule::EnvelopeCore * top) {
            ++blocks;
            if (Has(ghi[b])) {
                core.push_back(ghi[b]);
            }
        }
    }
    const bool covered = blocks > 1 && static_cast<double>(core.size()) >= TClearDayRule::MinGHICoverage * blocks;
    if (!covered || core.size() < 3) {
        return 0;
    }
    // The core is a hump from its first value up to its maximum and down to its last: total variation over
    // that rise and fall, 1 for a smooth hump.
    double tv = 0;
    for (std::size_t k = 1; k < core.size(); ++k) {
        tv += std::fabs(core[k] - core[k - 1]);
    }
    const double peak = *std::max_element(core.begin(), core.end());
    const double hump = 2 * peak - core.front() - core.back();
    // For a core of 3, 5, 4 both the variation and the hump are 3, giving 1. When both ends equal
    // the peak there is no hump, and 1e9 makes the day fail the threshold.
    return hump > 0 ? tv / hump : 1e9;
}

std::vector<double> EnvelopeLevels(const TGrid& g, const TDayProfiles& p) {
    const std::size_t n = p.Profiles.size();
    std::vector<double> level(n, 0);
    std::vector<double> values;
    // The window of days lo to hi only moves forward, so the days must be sorted by date, and the
    // profiles must keep the order of g.Days.
    for (std::size_t i = 0, lo = 0, hi = 0; i < n; ++i) {
        while (g.Days[lo].Date < g.Days[i].Date - TClearDayRule::EnvelopeDays) {
            ++lo;
        }
        while (hi + 1 < n && g.Days[hi + 1].Date <= g.Days[i].Date + TClearDayRule::EnvelopeDays) {
            ++hi;
        }
        const std::vector<double>& ei = p.Expected[i];
        double top = 0;
        for (const double e : ei) {
            top = Has(e) ? std::max(top, e) : top;
        }
        double sm = 0, se = 0;
        for (std::size_t b = 0; b < ei.size(); ++b) {
            if (!(Has(ei[b]) && top > 0 && ei[b] >= TClearDayRule::EnvelopeCore * top)) {
                continue;
            }
            // Each day's value carried to day i's sun by the model's ratio of the two days at that solar time
            // (from days whose sun there is not far lower, where the ratio would be unsteady).
            values.clear();
            for (std::size_t k = lo; k <= hi; ++k) {
                const double v = p.Profiles[k][b], ek = p.Expected[k][b];
                if (Has(v) && Has(ek) && ek >= 0.5 * ei[b]) {
                    values.push_back(v * ei[b] / ek);
                }
            }
            if (values.empty()) {
                continue;
            }
            // Too few days for a percentile (short data): the brightest of them.
            const bool enough = static_cast<int>(values.size()) >= TClearDayRule::MinEnvelopeDays;
            const double envelope = enough ? Percentile(values, TClearDayRule::EnvelopePercentile)
                                           : *std::max_element(values.begin(), values.end());
            const double v = p.Profiles[i][b];
            // A block without a measurement adds nothing here while its envelope still counts
            // below, so gaps lower the day's level.
            sm += Has(v) ? v : 0;
            se += envelope;
        }
        level[i] = se > 0 ? sm / se : 0;
    }
    return level;
}

bool IsClearDay(const TClearMeasures& c, double level) {
    return c.Valid && c.ShapeNRMS <= TClearDayRule::MaxShapeNRMS && c.Smoothness <= TClearDayRule::MaxSmoothness &&
           c.GHISmoothness <= TClearDayRule::MaxGHISmoothness && level >= TClearDayRule::MinLevel &&
           c.Coverage >= TClearDayRule::MinCoverage;
}

} // namespace sunvera
