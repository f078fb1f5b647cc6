// The days of a span over one day, the energy per period, and the shown data as a CSV table.
#include "My/diagram_derived.h"

#include "My/datetime.h"
#include "My/format.h"
#include "My/loader_line.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

namespace sunvera {

namespace {

// x < from and x > to are outside; the points of a sorted curve inside [from, to].
std::pair<int, int> Inside(const TCurve& c, double from, double to) {
    // Only the first Count elements of Item are searched, and the result is a half-open index
    // range. Points lying exactly on from or to count as inside: X values 1, 2, 3 with from 2 and
    // to 3 give {1, 3}.
    const auto begin = c.Item.begin();
    const auto end = begin + c.Count;
    const auto lo = std::lower_bound(begin, end, from, [](const TCurveItem& p, double x) { return p.X < x; });
    const auto hi = std::upper_bound(begin, end, to, [](double x, const TCurveItem& p) { return x < p.X; });
    return {static_cast<int>(lo - begin), static_cast<int>(hi - begin)};
}

double PeriodStart(double x, bool perMonth) {
    const double day = std::floor(x);
    if (!perMonth) {
        return day;
    }
    int year = 0, month = 0, d = 0;
    DecodeDate(day, year, month, d);
    return EncodeDate(year, month, 1);
}

std::string Number(double v) {
    if (!std::isfinite(v)) {
        return "0";
    }
    return WithoutTrailingZeros(FormatFixed(v, 6, InvariantFormatSettings()));
}

} // namespace

std::vector<std::unique_ptr<TCurve>> SplitIntoDays(const TCurve& curve, double from, double to) {
    std::vector<std::unique_ptr<TCurve>> days;
    const auto [first, last] = Inside(curve, from, to);
    // Lower than the day of any real date, so the first usable point opens a curve.
    double currentDay = -1e300;
    for (int i = first; i < last; ++i) {
        const TCurveItem& p = curve.Item[static_cast<size_t>(i)];
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
            continue;
        }
        const double day = std::floor(p.X);
        // The points are sorted by X, so a day's points are neighbours and comparing with the last
        // day is enough. Days without points get no curve, so an index in the result is not a day
        // offset.
        if (day != currentDay) {
            currentDay = day;
            days.push_back(std::make_unique<TCurve>());
            days.back()->UseTime = true;
            days.back()->UseDate = false;
        }
        days.back()->AddItem(1 + (p.X - day), p.Y);
    }
    return days;
}

TCurve EnergyPerPeriod(const TCurve& power, double from, double to, bool perMonth, double maxGapDays) {
    TCurve energy;
    energy.UseDate = true;
    energy.UseTime = true;
    const auto [first, last] = Inside(power, from, to);
    // Starts at the second point inside the span because each step needs both its ends there; a
    // step crossing from or to is dropped whole, not cut.
    for (int i = first + 1; i < last; ++i) {
        const TCurveItem& a = power.Item[static_cast<size_t>(i - 1)];
        const TCurveItem& b = power.Item[static_cast<size_t>(i)];
        const double dt = b.X - a.X;
        // The negated comparison skips a NaN distance as well as two points at the same X.
        if (!(dt > 0) || dt > maxGapDays || !std::isfinite(a.Y) || !std::isfinite(b.Y)) {
            continue;
        }
        // Mean power times hours: 2 kW and 4 kW a quarter of an hour apart (dt = 1/96) give 3 *
        // 0.25 = 0.75 kWh.
        const double kWh = (a.Y + b.Y) / 2 * dt * 24;
        const double start = PeriodStart(a.X, perMonth);
        // Starts never decrease, so only the last bar can belong to this period. Exact equality
        // works because PeriodStart returns the same number for every point of a period.
        if (energy.Count > 0 && energy.Item[static_cast<size_t>(energy.Count - 1)].X == start) {
            energy.Item[static_cast<size_t>(energy.Count - 1)].Y += kWh;
        } else {
            energy.AddItem(start, kWh);
        }
    }
    return energy;
}

double LocalTime(double x, const TCurve& c) {
    return TClock(TimeBasisOfCurve(c)).ToLocal(x);
}

TCsvResult WriteShownDataCsv(const std::string& path, const std::vector<const TCurve*>& curves,
                             const std::vector<std::string>& names, double from, double to) {
    TCsvResult result;
    if (curves.empty() || curves.front() == nullptr || curves.front()->Count < 1) {
        result.Error = "There is no data to save.";
        return result;
    }
    // Opened only after the data check, since trunc empties an existing file. Binary mode keeps
    // the line ends as written on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        result.Error = "Unable to write \"" + path + "\".";
        return result;
    }
    const TFormatSettings iso = InvariantFormatSettings();
    out << "Date (UTC);Time (UTC)";
    for (size_t c = 0; c < curves.size(); ++c) {
        out << ';' << (c < names.size() ? names[c] : "Value " + std::to_string(c + 1));
    }
    out << ";Date (local);Time (local)\n";
    const TCurve& grid = *curves.front();
    TClock clock(TimeBasisOfCurve(grid));
    const auto [first, last] = Inside(grid, from, to);
    for (int i = first; i < last; ++i) {
        // Rounded to the whole second, so the other curves are read at exactly the time printed.
        // The grid's own value comes by index and is not affected.
        const double x = std::round(grid.Item[static_cast<size_t>(i)].X * 86400) / 86400;
        out << FormatDateTime("yyyy-mm-dd;hh:nn:ss", x, iso);
        for (size_t c = 0; c < curves.size(); ++c) {
            out << ';' << Number(c == 0 ? grid.Item[static_cast<size_t>(i)].Y : curves[c]->Y(x));
        }
        const double local = clock.ToLocal(x);
        out << ';' << FormatDateTime("yyyy-mm-dd;hh:nn:ss", std::round(local * 86400) / 86400, iso) << '\n';
        ++result.Rows;
    }
    // Closing flushes the buffered rows, so a full disk may show only here; the stream state must
    // be read afterwards.
    out.close();
    result.Ok = static_cast<bool>(out);
    if (!result.Ok) {
        result.Error = "Unable to write \"" + path + "\".";
    }
    return result;
}

} // namespace sunvera
