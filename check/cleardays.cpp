// Measuring a day against the clear-day rule.
#include "check/cleardays.h"

#include "check/dayanalysis.h"

#include <algorithm>
#include <cmath>

using namespace sunvera;

TClearMeasures MeasureDay(const TGrid& g, const TDayGrid& d, int lag, const std::vector<unsigned char>& clipped) {
    TClearMeasures r;
    const double* m = &g.M[d.Offset];
    double emax = 0;
    double mmax = 0;
    for (int j = 0; j < d.Cells; ++j) {
        const double ea = Aligned(g, d, j, lag);
        emax = Has(ea) ? std::max(emax, ea) : emax;
        mmax = Has(m[j]) ? std::max(mmax, m[j]) : mmax;
    }
    if (!(emax > 0 && mmax > 0)) {
        return r;
    }
    double smm = 0, sme = 0, see = 0, se = 0, tv = 0;
    int daylightCells = 0, covered = 0, used = 0;
    for (int j = 0; j < d.Cells; ++j) {
        if (j > 0 && Has(m[j]) && Has(m[j - 1])) {
            tv += std::fabs(m[j] - m[j - 1]);
        }
        const double ea = Aligned(g, d, j, lag);
        if (!Has(ea) || ea < TClearDayRule::DaylightFraction * emax) {
            continue;
        }
        ++daylightCells;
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
    if (used < 10 || see <= 0) {
        return r;
    }
    r.Valid = true;
    r.Scale = sme / see;
    r.ShapeNRMS = r.Scale > 0 ? std::sqrt(std::max(smm - sme * sme / see, 0.0) / used) / (r.Scale * se / used) : 1;
    r.Smoothness = tv / (2 * mmax);
    r.Coverage = static_cast<double>(covered) / daylightCells;
    return r;
}

double ReferenceScale(std::vector<double> scales) {
    if (scales.empty()) {
        return 0;
    }
    const auto k =
        static_cast<std::size_t>(TClearDayRule::ReferencePercentile * static_cast<double>(scales.size() - 1));
    std::nth_element(scales.begin(), scales.begin() + static_cast<std::ptrdiff_t>(k), scales.end());
    return scales[k];
}

bool IsClearDay(const TClearMeasures& c, double level) {
    return c.Valid && c.ShapeNRMS <= TClearDayRule::MaxShapeNRMS && c.Smoothness <= TClearDayRule::MaxSmoothness &&
           level >= TClearDayRule::MinLevel && c.Coverage >= TClearDayRule::MinCoverage;
}
