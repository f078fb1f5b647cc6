// Least-squares fits of peak power and monthly Linke turbidity on the clear days.
#include "check/fit.h"

#include "check/dayanalysis.h"
#include "check/daygrid.h"

#include <algorithm>
#include <cmath>

namespace sunvera {

namespace {

// Sums of measured ≈ k · expected over the clear, unclipped daylight cells, per month of the local date: of
// the powers (S…, kW²: the shape) and of the days' energies (E…, kWh²: the level, as the day table's ratio of
// measured to expected energy sees it).
struct TMonthSums {
    std::array<double, 12> Smm{}, Sme{}, See{};
    std::array<double, 12> Emm{}, Eme{}, Eee{};
    std::array<int, 12> Days{};
    int AllDays = 0;
};

int MonthOf(TDateTime date) {
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return std::clamp(m, 1, 12);
}

// Marks the clipped cells of a day (from the check's spans).
void ClippedCells(const TGrid& g, const TDayGrid& d, const std::vector<TClipSpan>& spans,
                  std::vector<unsigned char>& clipped) {
    clipped.assign(static_cast<std::size_t>(d.Cells), 0);
    const TDateTime end = d.StartUTC + d.Cells * g.Step;
    auto s = std::lower_bound(spans.begin(), spans.end(), d.StartUTC,
                              [](const TClipSpan& span, TDateTime t) { return span.EndUTC <= t; });
    for (; s != spans.end() && s->StartUTC < end; ++s) {
        const auto first = std::max<long>(0, std::lround((s->StartUTC - d.StartUTC) / g.Step));
        const auto last = std::min<long>(d.Cells, std::lround((s->EndUTC - d.StartUTC) / g.Step));
        std::fill(clipped.begin() + first, clipped.begin() + std::max(first, last), 1);
    }
}

// The lowest clipping level of the check (kW; no limit without clipping).
double Ceiling(const std::vector<TClipSpan>& spans) {
    double level = 1e300;
    for (const TClipSpan& s : spans) {
        level = std::min(level, s.LevelKW);
    }
    return level;
}

void AddDay(const TGrid& g, const TDayGrid& d, const TDayRow& row, const std::vector<TClipSpan>& spans,
            const TCheckSettings& settings, TMonthSums& sums) {
    const int lag = row.ShiftMinutes ? static_cast<int>(std::lround(*row.ShiftMinutes / (g.Step * 1440))) : 0;
    std::vector<unsigned char> clipped;
    ClippedCells(g, d, spans, clipped);
    // A ceiling holds on every day: also the points on the way into it, and those of days where the
    // expected power rises only a little above it, stay out.
    const double clipLevel = 0.98 * Ceiling(spans);
    double emax = 0;
    for (int j = 0; j < d.Cells; ++j) {
        const double ea = Aligned(g, d, j, lag);
        emax = Has(ea) ? std::max(emax, ea) : emax;
    }
    const auto month = static_cast<std::size_t>(MonthOf(d.Date) - 1);
    double dayM = 0;
    double dayE = 0;
    for (int j = 0; j < d.Cells; ++j) {
        const double m = g.M[d.Offset + static_cast<std::size_t>(j)];
        const double ea = Aligned(g, d, j, lag);
        if (Has(m) && Has(ea) && ea >= 0.05 * emax && !clipped[static_cast<std::size_t>(j)] && m < clipLevel) {
            sums.Smm[month] += m * m;
            sums.Sme[month] += m * ea;
            sums.See[month] += ea * ea;
            dayM += m;
            dayE += ea;
        }
    }
    // The level as the day table gives it: the day's energies (kWh), unless clipping cuts the measured one;
    // then those of the unclipped daylight cells.
    if (std::find(clipped.begin(), clipped.end(), 1) == clipped.end()) {
        const TDayEnergy energy = DayEnergy(g, d, settings);
        dayM = energy.MeasuredKWh;
        dayE = energy.ExpectedKWh;
    } else {
        dayM *= g.Step * 24;
        dayE *= g.Step * 24;
    }
    sums.Emm[month] += dayM * dayM;
    sums.Eme[month] += dayM * dayE;
    sums.Eee[month] += dayE * dayE;
    ++sums.Days[month];
    ++sums.AllDays;
}

TMonthSums Sums(const TCurve& measured, const TCurve& expected, const TPlantCheck& check, const TCheckPlant& plant,
                const TCheckSettings& settings, std::string& error) {
    TMonthSums sums;
    const TGrid g = BuildGrid(measured, expected, plant, settings);
    error = g.Error;
    if (!error.empty() || g.Days.size() != check.Days.size()) {
        error = error.empty() ? "The check does not belong to these data." : error;
        return sums;
    }
    for (std::size_t i = 0; i < g.Days.size(); ++i) {
        if (check.Days[i].Clear) {
            AddDay(g, g.Days[i], check.Days[i], check.Clipping, settings, sums);
        }
    }
    return sums;
}

TPeakPowerFit PeakPowerOf(const TMonthSums& s, double peakPower) {
    TPeakPowerFit r;
    double sme = 0;
    double see = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        sme += s.Eme[m];
        see += s.Eee[m];
    }
    r.Days = s.AllDays;
    if (s.AllDays == 0 || !(see > 0)) {
        r.Error = "No clear day to fit on.";
        return r;
    }
    r.OK = true;
    r.Factor = sme / see;
    r.PeakPower = r.Factor * peakPower;
    return r;
}

// 1 − cos² between measured and expected of a month: 0 when expected has measured's shape.
double ShapeCost(const TMonthSums& s, std::size_t m) {
    return s.Smm[m] > 0 && s.See[m] > 0 ? 1 - s.Sme[m] * s.Sme[m] / (s.Smm[m] * s.See[m]) : 1;
}

// Σ (measured − k · expected)² over a month's clear days' energies: its level under the plant's one factor k.
double LevelCost(const TMonthSums& s, std::size_t m, double k) {
    return s.Emm[m] - 2 * k * s.Eme[m] + k * k * s.Eee[m];
}

// The cost a search round minimises: the shape alone (k = 0), else the level under the factor k.
double MonthCost(const TMonthSums& s, std::size_t m, double k) {
    return k > 0 ? LevelCost(s, m, k) : ShapeCost(s, m);
}

// A golden-section search (Kiefer, 1953) for every month at once on [MinFitTurbidity, MaxFitTurbidity], inner
// probes X1 < X2 with their costs; each step asks for one new probe per month.
class TGoldenSearch {
public:
    // factor: the k of MonthCost (0: the shape alone).
    explicit TGoldenSearch(double factor = 0) : m_factor(factor) {
        m_lo.fill(MinFitTurbidity);
        m_hi.fill(MaxFitTurbidity);
        for (std::size_t m = 0; m < 12; ++m) {
            X1[m] = m_hi[m] - Ratio * (m_hi[m] - m_lo[m]);
            X2[m] = m_lo[m] + Ratio * (m_hi[m] - m_lo[m]);
        }
    }
    void Start(const TMonthSums& at1, const TMonthSums& at2) {
        for (std::size_t m = 0; m < 12; ++m) {
            m_f1[m] = MonthCost(at1, m, m_factor);
            m_f2[m] = MonthCost(at2, m, m_factor);
        }
    }
    // Narrows every month's interval and returns the new probes.
    std::array<double, 12> Next() {
        std::array<double, 12> probe{};
        for (std::size_t m = 0; m < 12; ++m) {
            m_lower[m] = m_f1[m] < m_f2[m];
            if (m_lower[m]) {
                m_hi[m] = X2[m], X2[m] = X1[m], m_f2[m] = m_f1[m];
                X1[m] = probe[m] = m_hi[m] - Ratio * (m_hi[m] - m_lo[m]);
            } else {
                m_lo[m] = X1[m], X1[m] = X2[m], m_f1[m] = m_f2[m];
                X2[m] = probe[m] = m_lo[m] + Ratio * (m_hi[m] - m_lo[m]);
            }
        }
        return probe;
    }
    // Takes the costs at the probes of Next.
    void Take(const TMonthSums& atProbe) {
        for (std::size_t m = 0; m < 12; ++m) {
            (m_lower[m] ? m_f1[m] : m_f2[m]) = MonthCost(atProbe, m, m_factor);
        }
    }
    double Best(std::size_t m) const { return 0.5 * (m_lo[m] + m_hi[m]); }

    std::array<double, 12> X1{}, X2{};

private:
    static constexpr double Ratio = 0.6180339887498949; // (√5 − 1) / 2
    double m_factor = 0;
    std::array<double, 12> m_lo{}, m_hi{}, m_f1{}, m_f2{};
    std::array<bool, 12> m_lower{};
};

// The factor k of the months whose turbidity sits on a bound (fallback without such months). A month whose
// turbidity takes up its level against k adds nothing to the slope of the whole cost in k; only the months on
// a bound pull k, so k moves to their own factor at once instead of by a share of the way each round.
double BoundFactor(const TMonthSums& s, const TTurbidityFit& r, double fallback) {
    double sme = 0;
    double see = 0;
    for (std::size_t m = 0; m < 12; ++m) {
        if (r.Days[m] > 0 && r.Bound[m] != 0) {
            sme += s.Eme[m];
            see += s.Eee[m];
        }
    }
    return see > 0 ? sme / see : fallback;
}

// The turbidities the search ended on, and where they sit on a bound.
void Settle(TTurbidityFit& r, const TGoldenSearch& search, const std::array<double, 12>& start) {
    for (std::size_t m = 0; m < 12; ++m) {
        r.LinkeTurbidity[m] = r.Days[m] > 0 ? search.Best(m) : start[m];
        // The search ends within 0.01 of a bound when the cost falls all the way to it.
        constexpr double near = 0.02;
        r.Bound[m] = r.Days[m] == 0                                  ? 0
                     : r.LinkeTurbidity[m] <= MinFitTurbidity + near ? -1
                     : r.LinkeTurbidity[m] >= MaxFitTurbidity - near ? 1
                                                                     : 0;
    }
}

} // namespace

TPeakPowerFit FitPeakPower(const TCurve& measured, const TCurve& expected, const TPlantCheck& check,
                           const TCheckPlant& plant, double peakPower, const TCheckSettings& settings) {
    std::string error;
    const TMonthSums sums = Sums(measured, expected, check, plant, settings, error);
    if (!error.empty()) {
        TPeakPowerFit r;
        r.Error = error;
        return r;
    }
    return PeakPowerOf(sums, peakPower);
}

// The stages of a round of the turbidity fit: the two first probes, the steps of the search, the simulation
// at the turbidities found. The first round fits each month's shape alone; each further round fits each
// month's clear-day energies to the plant's one factor k of the round before (measured ≈ k · expected), so
// that a month's turbidity takes up its level against the plant's one peak power and the day table's energy
// ratios come out near 1. The rounds end when k moves less than KSettled, or after MaxRounds.
namespace {
// The shape round only starts k: its interval shrinks to 0.618^10 of 5.5, 0.05; a round of level to 0.618^12
// of 5.5, below 0.02 (a turbidity within 0.01, the level within 0.1 %).
constexpr int ShapeSteps = 10;
constexpr int LevelSteps = 12;
constexpr int MaxRounds = 4;       // the shape round and up to three rounds of level
constexpr double KSettled = 0.005; // relative
} // namespace

struct TTurbidityFitRun::TState {
    TCurve Measured;
    TPlantCheck Check;
    TCheckPlant Plant;
    TCheckSettings Settings;
    double PeakPower = 0;
    std::array<double, 12> Start{};
    TGoldenSearch Search;
    TMonthSums First;
    int Stage = 0;
    int Round = 0;
    double Factor = 0; // k of the round (0: the shape round)
    int FinalStage() const { return 2 + (Factor > 0 ? LevelSteps : ShapeSteps); }
    void EndRound(const TMonthSums& sums);
    std::optional<std::array<double, 12>> Next;
    TTurbidityFit Result;
};

TTurbidityFitRun::TTurbidityFitRun(const TCurve& measured, const TPlantCheck& check, const TCheckPlant& plant,
                                   double peakPower, std::array<double, 12> start, const TCheckSettings& settings)
    : m_state(std::make_unique<TState>()) {
    TState& s = *m_state;
    for (double& t : start) {
        t = TurbidityOrDefault(t);
    }
    s.Measured = measured;
    s.Check = check;
    s.Plant = plant;
    s.Settings = settings;
    s.PeakPower = peakPower;
    s.Start = start;
    s.Result.LinkeTurbidity = start;
    s.Next = s.Search.X1;
}

TTurbidityFitRun::~TTurbidityFitRun() = default;
TTurbidityFitRun::TTurbidityFitRun(TTurbidityFitRun&&) noexcept = default;
TTurbidityFitRun& TTurbidityFitRun::operator=(TTurbidityFitRun&&) noexcept = default;

const std::optional<std::array<double, 12>>& TTurbidityFitRun::Next() const {
    return m_state->Next;
}

const TTurbidityFit& TTurbidityFitRun::Result() const {
    return m_state->Result;
}

void TTurbidityFitRun::Take(const std::optional<TCurve>& expected) {
    TState& s = *m_state;
    TTurbidityFit& r = s.Result;
    if (!s.Next) {
        return;
    }
    ++r.Simulations;
    std::string error = expected ? "" : "The simulation for the turbidity fit failed.";
    const TMonthSums sums = expected ? Sums(s.Measured, *expected, s.Check, s.Plant, s.Settings, error) : TMonthSums{};
    s.Next.reset();
    if (!error.empty()) {
        r.Error = error;
        return;
    }
    if (s.Stage == s.FinalStage()) {
        s.EndRound(sums);
        return;
    }
    if (s.Stage == 0) {
        s.First = sums;
        s.Next = s.Search.X2;
    } else if (s.Stage == 1) {
        r.Days = s.First.Days;
        s.Search.Start(s.First, sums);
    } else {
        s.Search.Take(sums);
    }
    ++s.Stage;
    if (s.Stage >= 2 && s.Stage < s.FinalStage()) {
        s.Next = s.Search.Next();
    } else if (s.Stage == s.FinalStage()) {
        Settle(r, s.Search, s.Start);
        s.Next = r.LinkeTurbidity;
    }
}

// Ends a round on the simulation at its turbidities: the factor k there starts the next round, or the fit is
// over.
void TTurbidityFitRun::TState::EndRound(const TMonthSums& sums) {
    TTurbidityFit& r = Result;
    r.PeakPower = PeakPowerOf(sums, PeakPower);
    const double k = Factor > 0 ? BoundFactor(sums, r, r.PeakPower.Factor) : r.PeakPower.Factor;
    const bool settled = Factor > 0 && std::fabs(k / Factor - 1) < KSettled;
    ++Round;
    if (!r.PeakPower.OK || settled || Round >= MaxRounds) {
        r.OK = r.PeakPower.OK;
        r.Error = r.PeakPower.Error;
        return;
    }
    Factor = k;
    Search = TGoldenSearch(k);
    Stage = 0;
    Next = Search.X1;
}

TTurbidityFit FitLinkeTurbidity(const TCurve& measured, const TPlantCheck& check, const TCheckPlant& plant,
                                double peakPower, std::array<double, 12> start, const TExpectedOfTurbidity& simulate,
                                const TCheckSettings& settings) {
    TTurbidityFitRun run(measured, check, plant, peakPower, start, settings);
    while (run.Next()) {
        run.Take(simulate(*run.Next()));
    }
    return run.Result();
}

} // namespace sunvera
