// The diagrams of the other views of a diagram: its days laid over one day, its energy per period.
#include "My/curve.h"
#include "My/datetime.h"
#include "My/diagram.h"
#include "My/diagram_derived.h"

#include <algorithm>
#include <cmath>

namespace sunvera {

namespace {

// From light (early days) to full colour (late days): the drift of a shade through a season shows.
TColor Shade(TColor color, double t) {
    TColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double c = (color >> shift) & 0xFF;
        result |= static_cast<TColor>(std::lround(c + (255 - c) * 0.75 * (1 - t))) << shift;
    }
    return result;
}

void ResetDerived(TDiagram& d, const TDiagram& source) {
    d.CurveNo.clear();
    d.CurveCount = 0;
    d.Legend.clear();
    d.TopCurve = nullptr;
    d.AutoXStart = d.AutoXEnd = d.AutoYStart = d.AutoYEnd = true;
    d.ShowYAxisAsPercentage = false;
    d.MaxFontSize = source.MaxFontSize;
    d.YAxisTitle = source.YAxisTitle;
    d.ViewSet = true;
}

} // namespace

// The days of the visible span over one day: the expected days light, the measured ones from
// light (first day) to full colour (last day), drawn above them.
void FillDays24hDiagram(const TDiagram& src, const std::vector<std::string>& names, double from, double to,
                        TDiagram& out, std::vector<std::unique_ptr<TCurve>>& curves) {
    curves.clear();
    ResetDerived(out, src);
    out.CurvePenWidth = 1;
    out.Bars = false;
    out.BandPointsPerColumn = 1e9;
    const std::vector<const TCurve*> order = [&] {
        std::vector<const TCurve*> o;
        for (const TCurve* c : src.CurveNo) {
            if (c != src.UseCurve) {
                o.push_back(c);
            }
        }
        o.push_back(src.UseCurve);
        return o;
    }();
    for (const TCurve* source : order) {
        std::vector<std::unique_ptr<TCurve>> days = SplitIntoDays(*source, from, to);
        const size_t n = days.size();
        for (size_t i = 0; i < n; ++i) {
            const double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 1.0;
            days[i]->Color = source == src.UseCurve ? Shade(source->Color, t) : Shade(source->Color, 0.3);
            out.Add(days[i].get());
            if (source == src.UseCurve && out.UseCurve == nullptr) {
                out.UseCurve = days[i].get();
            }
            curves.push_back(std::move(days[i]));
        }
        const auto it = std::find(src.CurveNo.begin(), src.CurveNo.end(), source);
        const std::string name = names[static_cast<size_t>(it - src.CurveNo.begin())];
        if (n > 0) {
            out.Legend.push_back(
                {name + (source == src.UseCurve ? ", " + FormatDateTime("yyyy-mm-dd", from) + " light … " +
                                                      FormatDateTime("yyyy-mm-dd", to) + " dark"
                                                : ""),
                 source->Color});
        }
    }
    out.ViewXanf = 1;
    out.ViewXend = 2;
}

// Bars of the energy per day of every curve in the visible span, per month beyond 90 days.
void FillEnergyDiagram(const TDiagram& src, const std::vector<std::string>& names, double from, double to,
                       TDiagram& out, std::vector<std::unique_ptr<TCurve>>& curves) {
    curves.clear();
    ResetDerived(out, src);
    out.CurvePenWidth = 3;
    out.Bars = true;
    out.YAxisTitle = "Energy / kWh";
    const bool perMonth = to - from > 90;
    double first = 1e300, last = -1e300;
    for (size_t i = 0; i < src.CurveNo.size(); ++i) {
        const TCurve* source = src.CurveNo[i];
        auto energy = std::make_unique<TCurve>(EnergyPerPeriod(*source, from, to, perMonth));
        if (energy->Count < 1) {
            continue;
        }
        energy->Color = source->Color;
        first = std::min(first, energy->Item.front().X);
        last = std::max(last, energy->Item[static_cast<size_t>(energy->Count - 1)].X);
        out.Add(energy.get());
        if (source == src.UseCurve) {
            out.UseCurve = energy.get();
        }
        out.Legend.push_back({names[i] + (perMonth ? ", kWh per month" : ", kWh per day"), source->Color});
        curves.push_back(std::move(energy));
    }
    if (out.UseCurve == nullptr && !curves.empty()) {
        out.UseCurve = curves.front().get();
    }
    for (const auto& c : curves) {
        c->SetXMinMax();
    }
    // Room for the last bar: a day, or the month up to the first of the next.
    int year = 0, month = 0, day = 0;
    DecodeDate(last, year, month, day);
    const double end = perMonth ? EncodeDate(month == 12 ? year + 1 : year, month % 12 + 1, 1) : last + 1;
    out.ViewXanf = first;
    out.ViewXend = end;
}

} // namespace sunvera
