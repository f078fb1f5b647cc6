// Generated own PV data for the plant check, from Plenwick's model chain.
#include "generated_series.h"

#include "My/loader_line.h"
#include "plenwick/ephemeris.h"
#include "plenwick/simulation.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

using namespace sunvera;

namespace {

constexpr double Hour = 1.0 / 24;
constexpr TDateTime J2000 = 36526.5; // 2000-01-01 12:00 as days since 1899-12-30

int YearOf(TDateTime t) {
    int y = 0, m = 0, d = 0;
    DecodeDate(t, y, m, d);
    return y;
}

// The clock the logger keeps.
TTimeBasis LoggerBasis(const TSeriesCase& series) {
    TTimeBasis b{TTimeBasis::TKind::EuropeanRule, 60, {}};
    if (!series.LoggerZone.empty()) {
        b.Kind = TTimeBasis::TKind::Zone;
        b.Zone = series.LoggerZone;
    }
    return b;
}

// The wall-clock time the logger writes for the true UTC instant t.
TDateTime LoggerClock(const TSeriesCase& series, TClock& clock, TDateTime t, TDateTime t0) {
    // What is left is the daylight saving part of the offset: 1/24 day in summer and 0 in winter
    // with the default basis. Adding it once more doubles it, taking it off leaves standard time.
    const double dst = clock.Offset(t) - clock.StandardOffset(t);
    const TDateTime clean = clock.ToLocal(t);
    switch (series.Fault) {
    case TClockFault::None:
        return clean;
    case TClockFault::ZoneOffByOneHour:
        return clean + Hour;
    case TClockFault::DaylightSavingDoubled:
        return clean + dst;
    case TClockFault::DaylightSavingMissing:
        return clean - dst;
    case TClockFault::Drift:
        // The drift counts from t0, the first instant: at 2 s per day the clock is 60 s ahead
        // after 30 days.
        return clean + series.DriftSecondsPerDay * (t - t0) / 86400.0;
    case TClockFault::Jump:
        return clean + (clean >= series.JumpDate ? series.JumpMinutes / 1440.0 : 0);
    }
    return clean;
}

// Cloud factor of every instant: clear, broken clouds (a new factor every 10 minutes) or overcast, by day.
std::vector<double> Clouds(const TSeriesCase& series, const std::vector<TDateTime>& t, std::vector<TDateTime>& cloudy) {
    std::mt19937 random(series.Seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> f(t.size(), 1);
    TClock clock(LoggerBasis(series));
    TDateTime day = -1;
    int kind = 0;
    double block = -1;
    double factor = 1;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const TDateTime local = clock.ToLocal(t[i]);
        if (std::floor(local) != day) {
            day = std::floor(local);
            const double u = unit(random);
            // With a share of 0.3, u below 0.21 gives broken clouds, from 0.21 to below 0.3
            // overcast, and the rest a clear day.
            kind = u < series.CloudyShare * 0.7 ? 1 : (u < series.CloudyShare ? 2 : 0);
            if (kind != 0) {
                cloudy.push_back(day);
            }
        }
        // A day has 144 blocks of ten minutes; at 5-minute steps two neighbouring points share one
        // factor.
        if (kind == 1 && std::floor(t[i] * 144) != block) {
            block = std::floor(t[i] * 144);
            factor = 0.15 + 0.85 * unit(random);
        }
        f[i] = kind == 0 ? 1 : (kind == 1 ? factor : 0.3);
    }
    return f;
}

} // namespace

TDateTime LastSunday(int year, int month) {
    // Stepping back from the next month's first needs no month length, and December reaches into
    // the next year. For March 2025 the walk starts on Monday the 31st and stops on the 30th;
    // DayOfWeek is 1 on a Sunday.
    TDateTime d = (month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1)) - 1;
    while (DayOfWeek(d) != 1) {
        d -= 1;
    }
    return d;
}

TGenPlant GeneratedPlant() {
    TGenPlant p;
    plenwick::TJobHeader& h = p.Header;
    h.Longitude = 10;
    h.Latitude = 50;
    h.Altitude = 200;
    h.SurfaceAzimuth = 180;
    h.SurfaceTilt = 30;
    h.PeakPower = 5;
    h.UseIAM = true;
    p.Check.TimeZone = 1;
    p.Check.DaylightSaving = true;
    p.Check.Longitude = 10;
    p.Check.Latitude = 50;
    return p;
}

std::vector<double> ModelPower(const plenwick::TJobHeader& header, const std::vector<TDateTime>& utc) {
    std::vector<double> p(utc.size(), 0);
    if (utc.empty()) {
        return p;
    }
    // The stamps may come in any order, since the ephemeris span is taken from their extremes. An
    // empty list has none to dereference, hence the early return above.
    const auto [lo, hi] = std::minmax_element(utc.begin(), utc.end());
    const plenwick::TPlant plant = plenwick::MakePlant(header);
    const plenwick::TSunEphemeris sun(*lo - J2000, *hi - J2000, utc.size(), 1);
    plenwick::TStages s;
    for (std::size_t i = 0; i < utc.size(); ++i) {
        // Days count from 1 within the UTC year: 2024-12-31 23:00 UTC, the local midnight that
        // opens 2025 at UTC+1, is day 366 of 2024.
        const int dayOfYear = static_cast<int>(std::floor(utc[i]) - EncodeDate(YearOf(utc[i]), 1, 1)) + 1;
        const plenwick::TRecordWeather w{20, 1, -1000, -1};
        plenwick::SimulateRecord(plant, sun.At(utc[i] - J2000), utc[i] - J2000, dayOfYear, w, s);
        p[i] = s.Power;
    }
    return p;
}

TCurve ExpectedOn(const TGenPlant& plant, const TCurve& measured, const std::array<double, 12>& turbidity) {
    plenwick::TJobHeader h = plant.Header;
    for (std::size_t m = 0; m < 12; ++m) {
        // An array of zeros, which callers pass as {}, thus means 3.0 in every month.
        h.LinkeTurbidity[m] = turbidity[m] > 0 ? turbidity[m] : 3.0;
    }
    std::vector<TDateTime> x(static_cast<std::size_t>(measured.Count));
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = measured.Item[i].X;
    }
    const std::vector<double> p = ModelPower(h, x);
    TCurve e;
    e.Item.resize(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        e.Item[i] = {x[i], p[i] * plant.InverterEfficiency, true};
    }
    e.Count = measured.Count;
    e.DXMain = measured.DXMain;
    return e;
}

TSeriesCase MonthsOf(int first, int months, int stepMinutes) {
    TSeriesCase series;
    series.FirstMonth = first;
    series.Months = months;
    series.StepMinutes = stepMinutes;
    return series;
}

TGenerated Generate(const TGenPlant& plant, const TSeriesCase& series) {
    TGenerated g;
    const int lastMonth = series.FirstMonth + series.Months;
    TClock logger(LoggerBasis(series));
    // From local midnight of the first day to that after the last, in UTC.
    const TDateTime from = logger.ToUTC(EncodeDate(series.Year, series.FirstMonth, 1));
    // The month after the last can lie in the next year: 1 + 12 = 13 adds 12 / 12 = 1 year and
    // gives month 12 % 12 + 1 = 1, while 5 + 2 = 7 stays July of the same year.
    const TDateTime to = logger.ToUTC(EncodeDate(series.Year + (lastMonth - 1) / 12, (lastMonth - 1) % 12 + 1, 1));
    const double step = series.StepMinutes / 1440.0;
    std::vector<TDateTime> t;
    // Each instant is computed from k, so rounding doesn't add up over the 105120 five-minute
    // steps of a year. The end itself is excluded.
    for (long k = 0; from + k * step < to; ++k) {
        t.push_back(from + k * step);
    }
    plenwick::TJobHeader truth = plant.Header;
    truth.LinkeTurbidity = series.TrueTurbidity;
    const std::vector<double> power = ModelPower(truth, t);
    const std::vector<double> clouds = Clouds(series, t, g.CloudyDays);
    std::vector<std::pair<TDateTime, double>> points(t.size());
    // The import reads the stamps in file order as local time of the plant's basis.
    TLocalToUTC import(TimeBasisOfPlant(plant.Check), true);
    for (std::size_t i = 0; i < t.size(); ++i) {
        // The logger writes whole seconds.
        const TDateTime local = std::round(LoggerClock(series, logger, t[i], from) * 86400) / 86400;
        double p = power[i] * plant.InverterEfficiency * series.TrueFactor * clouds[i];
        // The limit comes after efficiency, factor and clouds, so clipped points sit exactly at
        // ClipKW.
        p = series.ClipKW > 0 ? std::min(p, series.ClipKW) : p;
        const bool stamped = series.StampOffsets && plant.Check.StampOffsets;
        // Stamps with an offset lose the standard offset alone and bypass the import. The others
        // go through Shift in the order written, so this has to happen before the sort.
        const TDateTime x = stamped ? local - logger.StandardOffset(t[i]) : import.Shift(local);
        points[i] = {x, p};
    }
    // The repeated autumn hour or a faulty clock can put stamps out of order, and the check
    // refuses unsorted data. Points with equal stamps keep the order they were logged in.
    std::stable_sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [x, p] : points) {
        g.Measured.AddItem(x, p);
    }
    g.Measured.DXMain = step;
    // The expected curve is modelled at the stamps as read, not at the true instants, so a clock
    // fault shows as a shift between the two curves.
    g.Expected = ExpectedOn(plant, g.Measured, {});
    return g;
}
