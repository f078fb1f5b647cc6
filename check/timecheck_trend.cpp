// A jump, a drift or a constant shift in the daily shifts, by comparing least-squares models.
#include "check/timecheck_trend.h"

#include "check/checktext.h"
#include "check/daygrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace sunvera {

namespace {

// The three fits of the shifts.
struct TModels {
    double Mean = 0, SSE0 = 0;     // one level
    double A = 0, B = 0, SSE1 = 0; // a + b · (date − first date), b in min/day
    std::size_t Split = 0;         // first day of the second level
    double Before = 0, After = 0, SSE2 = 0;
    double Noise = 0; // variance of one day's shift, min²
};

// Least squares of the shifts on k ≤ 4 regressors that row(i, x) fills for day i: the coefficients and the
// residual sum of squares (none when the regressors are not independent).
template <class Row>
std::optional<std::pair<std::array<double, 4>, double>> LeastSquares(const std::vector<TDailyShift>& s, int k,
                                                                     Row row) {
    double n[4][5] = {};
    std::array<double, 4> x{};
    for (std::size_t i = 0; i < s.size(); ++i) {
        row(i, x);
        for (int a = 0; a < k; ++a) {
            for (int b = 0; b < k; ++b) {
                n[a][b] += x[a] * x[b];
            }
            n[a][k] += x[a] * s[i].Minutes;
        }
    }
    // Gauss–Jordan elimination with partial pivoting.
    for (int c = 0; c < k; ++c) {
        int p = c;
        for (int r = c + 1; r < k; ++r) {
            p = std::fabs(n[r][c]) > std::fabs(n[p][c]) ? r : p;
        }
        if (std::fabs(n[p][c]) < 1e-9) {
            return std::nullopt;
        }
        std::swap(n[c], n[p]);
        for (int r = 0; r < k; ++r) {
            const double f = r == c ? 0 : n[r][c] / n[c][c];
            for (int j = c; j <= k; ++j) {
                n[r][j] -= f * n[c][j];
            }
        }
    }
    std::array<double, 4> coef{};
    for (int a = 0; a < k; ++a) {
        coef[static_cast<std::size_t>(a)] = n[a][k] / n[a][a];
    }
    double sse = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        row(i, x);
        double fit = 0;
        for (std::size_t a = 0; a < static_cast<std::size_t>(k); ++a) {
            fit += coef[a] * x[a];
        }
        sse += (s[i].Minutes - fit) * (s[i].Minutes - fit);
    }
    return std::pair{coef, sse};
}

// The three models again, each with a wave of one year's period beside it. The flank shift between a plant and
// its model carries the model's shape error, which follows the sun's path through the year: on real plants it
// swings by several minutes between summer and winter and comes back the next year. Over a year or more such a
// wave is told apart from a clock's jump or drift, which do not come back; over a shorter span it could stand in
// for either, so it is not fitted there.
void WithAnnualWave(const std::vector<TDailyShift>& s, TModels& m) {
    constexpr double Omega = 2 * 3.14159265358979323846 / 365.2422; // rad per day
    const double t0 = s.front().Date;
    auto wave = [&](std::size_t i, std::array<double, 4>& x) {
        x[2] = std::cos(Omega * (s[i].Date - t0));
        x[3] = std::sin(Omega * (s[i].Date - t0));
    };
    // One level and the wave: [1, cos, sin] in the first three columns.
    const auto wave3 = LeastSquares(s, 3, [&](std::size_t i, std::array<double, 4>& x) {
        wave(i, x);
        x[0] = 1, x[1] = x[3];
    });
    const auto line = LeastSquares(s, 4, [&](std::size_t i, std::array<double, 4>& x) {
        x[0] = 1, x[1] = s[i].Date - t0, wave(i, x);
    });
    if (!wave3 || !line) {
        return;
    }
    m.SSE0 = wave3->second;
    m.SSE1 = line->second;
    m.B = line->first[1];
    m.A = line->first[0];
    m.SSE2 = m.SSE0;
    m.Split = 0;
    for (std::size_t k = 5; k + 5 <= s.size(); ++k) {
        const auto two = LeastSquares(s, 4, [&](std::size_t i, std::array<double, 4>& x) {
            x[0] = i < k ? 1 : 0, x[1] = i < k ? 0 : 1, wave(i, x);
        });
        if (two && two->second < m.SSE2) {
            m.SSE2 = two->second;
            m.Split = k;
            m.Before = two->first[0];
            m.After = two->first[1];
        }
    }
}

TModels Fit(const std::vector<TDailyShift>& s) {
    TModels m;
    const std::size_t n = s.size();
    const double t0 = s.front().Date;
    double st = 0, ss = 0, sq = 0;
    for (const TDailyShift& d : s) {
        st += d.Date - t0;
        ss += d.Minutes;
        sq += d.Minutes * d.Minutes;
    }
    const double nd = static_cast<double>(n);
    m.Mean = ss / nd;
    const double tm = st / nd;
    double stt = 0, sts = 0, diff = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dt = s[i].Date - t0 - tm;
        m.SSE0 += (s[i].Minutes - m.Mean) * (s[i].Minutes - m.Mean);
        stt += dt * dt;
        sts += dt * (s[i].Minutes - m.Mean);
        if (i + 1 < n) {
            diff += (s[i + 1].Minutes - s[i].Minutes) * (s[i + 1].Minutes - s[i].Minutes);
        }
    }
    m.B = stt > 0 ? sts / stt : 0;
    m.A = m.Mean - m.B * tm;
    m.SSE1 = m.SSE0 - (stt > 0 ? sts * sts / stt : 0);
    m.Noise = std::max(diff / (2 * (nd - 1)), 0.04);
    m.SSE2 = m.SSE0;
    double prefix = 0;
    for (std::size_t k = 1; k < n; ++k) {
        prefix += s[k - 1].Minutes;
        if (k < 5 || n - k < 5) {
            continue;
        }
        const double kd = static_cast<double>(k);
        const double sse = sq - prefix * prefix / kd - (ss - prefix) * (ss - prefix) / (nd - kd);
        if (sse < m.SSE2) {
            m.SSE2 = sse;
            m.Split = k;
            m.Before = prefix / kd;
            m.After = (ss - prefix) / (nd - kd);
        }
    }
    if (s.back().Date - s.front().Date >= 365) {
        WithAnnualWave(s, m);
    }
    return m;
}

TTimeCorrection Shift(const TCheckPlant& plant, TDateTime from, TDateTime to, double minutes, double drift) {
    TTimeCorrection c;
    c.Kind = TTimeCorrection::TKind::ShiftPoints;
    c.OldTimeZone = c.NewTimeZone = plant.TimeZone;
    c.OldDaylightSaving = c.NewDaylightSaving = plant.DaylightSaving;
    c.Shifts.push_back({from, to, minutes, drift});
    return c;
}

std::string LateOrEarly(double minutes) {
    return Fixed(std::fabs(minutes), 0) + (minutes > 0 ? " min late" : " min early");
}

} // namespace

void FindTrend(const std::vector<TDailyShift>& s, const TCheckPlant& plant, TDateTime firstUTC, TDateTime lastUTC,
               std::vector<TTimeFinding>& findings) {
    if (static_cast<int>(s.size()) < TTimeCheckRule::MinDays) {
        return;
    }
    const TModels m = Fit(s);
    const TLocalClock clock(plant);
    const double span = s.back().Date - s.front().Date;
    const double jump = m.After - m.Before;
    TTimeFinding f;
    f.FromDate = s.front().Date;
    f.ToDate = s.back().Date;
    if (m.Split > 0 && std::fabs(jump) >= TTimeCheckRule::MinJumpMinutes && m.SSE2 <= m.SSE1 &&
        (m.SSE0 - m.SSE2) / m.Noise >= TTimeCheckRule::Significance) {
        f.Kind = TTimeFinding::TKind::Jump;
        f.FromDate = s[m.Split - 1].Date + 1;
        f.ToDate = s[m.Split].Date;
        f.AmountMinutes = jump;
        const std::string when = f.FromDate == f.ToDate
                                     ? "on " + IsoDate(f.FromDate)
                                     : "between " + IsoDate(f.FromDate) + " and " + IsoDate(f.ToDate);
        f.Text = "the clock jumped " + Fixed(std::fabs(jump), 0) + (jump > 0 ? " min later " : " min earlier ") + when +
                 " (a clock reset)";
        f.Correction = Shift(plant, clock.MidnightUTC(f.FromDate), lastUTC, jump, 0);
    } else if (std::fabs(m.B) * span >= TTimeCheckRule::MinDriftMinutes && m.SSE1 < m.SSE2 &&
               (m.SSE0 - m.SSE1) / m.Noise >= TTimeCheckRule::Significance) {
        f.Kind = TTimeFinding::TKind::Drift;
        f.DriftSecondsPerDay = m.B * 60;
        f.AmountMinutes = m.B * span;
        f.Text = "the clock " + std::string(m.B > 0 ? "gains " : "loses ") + Fixed(std::fabs(m.B * 60), 1) +
                 " s per day: " + Fixed(std::fabs(m.B * span), 0) + " min from " + IsoDate(f.FromDate) + " to " +
                 IsoDate(f.ToDate);
        // The shifts stand for the middle of their days.
        const TDateTime reference = clock.MidnightUTC(s.front().Date) + 0.5;
        f.Correction = Shift(plant, firstUTC, lastUTC, m.A + m.B * (firstUTC - reference), m.B * 60);
    } else if (std::fabs(m.Mean) >= TTimeCheckRule::MinConstantMinutes &&
               static_cast<double>(s.size()) * m.Mean * m.Mean / m.Noise >= TTimeCheckRule::Significance) {
        f.Kind = TTimeFinding::TKind::ConstantShift;
        f.AmountMinutes = m.Mean;
        // The sun crosses one degree of longitude in 4 minutes.
        f.Text = "the clock is " + LateOrEarly(m.Mean) + " throughout, or the plant lies " +
                 Fixed(std::fabs(m.Mean) / 4, 1) + (m.Mean > 0 ? "° further west" : "° further east") + " than set";
        f.Correction = Shift(plant, firstUTC, lastUTC, m.Mean, 0);
    } else {
        return;
    }
    findings.push_back(f);
}

} // namespace sunvera
