// The tick ladder of date/time axes and the choice of the smallest step whose labels do not overlap.
#include "My/diagram_timeaxis.h"

#include "My/datetime.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sunvera {

namespace {

constexpr double Minute = 1.0 / 1440;
constexpr double Hour = 1.0 / 24;
constexpr double DaysPerMonth = 30.436875; // the mean Gregorian month
constexpr double Monday = 2;               // day 2 since 30 December 1899 was a Monday

// One rung of the ladder: a fixed length in days, or a number of calendar months; the minor step
// in days (or, with minorMonths, in months).
struct TStep {
    double Days;
    int Months;
    double MinorDays;
    int MinorMonths;
};

constexpr std::array<TStep, 22> Ladder{{
    {Minute, 0, Minute, 0},
    {2 * Minute, 0, Minute, 0},
    {5 * Minute, 0, Minute, 0},
    {10 * Minute, 0, 5 * Minute, 0},
    {15 * Minute, 0, 5 * Minute, 0},
    {30 * Minute, 0, 10 * Minute, 0},
    {Hour, 0, 30 * Minute, 0},
    {2 * Hour, 0, Hour, 0},
    {3 * Hour, 0, Hour, 0},
    {6 * Hour, 0, 3 * Hour, 0},
    {12 * Hour, 0, 6 * Hour, 0},
    {1, 0, 6 * Hour, 0},
    {2, 0, 1, 0},
    {7, 0, 1, 0},
    {0, 1, 7, 0},
    {0, 2, 0, 1},
    {0, 3, 0, 1},
    {0, 6, 0, 1},
    {0, 12, 0, 3},
    {0, 24, 0, 12},
    {0, 60, 0, 12},
    {0, 120, 0, 12},
}};
constexpr int HourIndex = 6;
constexpr int DayIndex = 11;

// Calls f(x) for every x = base + n · step within [from, to].
template <class F> void ForEachMultiple(double from, double to, double base, double step, F f) {
    const double eps = 1e-9;
    const double first = std::ceil((from - base) / step - eps);
    const double last = std::floor((to - base) / step + eps);
    for (double n = first; n <= last; ++n) {
        f(base + n * step);
    }
}

// Calls f(x) for the first day of every month whose index (year · 12 + month − 1) is a multiple
// of months, within [from, to].
template <class F> void ForEachMonth(double from, double to, int months, F f) {
    int year = 0, month = 0, day = 0;
    DecodeDate(from, year, month, day);
    int index = year * 12 + month - 1;
    index -= ((index % months) + months) % months;
    for (;; index += months) {
        const TDateTime x = EncodeDate(index / 12, index % 12 + 1, 1);
        if (x > to + 1e-9) {
            return;
        }
        if (x >= from - 1e-9) {
            f(x);
        }
    }
}

double StepBase(const TStep& s) {
    return s.Days == 7 ? Monday : 0;
}

std::string LabelOf(const TStep& s, double x) {
    if (s.Months == 0) {
        return s.Days < 1 ? FormatDateTime("h:nn", x) : FormatDateTime("yyyy-mm-dd", x);
    }
    return s.Months % 12 == 0 ? FormatDateTime("yyyy", x) : FormatDateTime("yyyy-mm", x);
}

std::vector<double> MajorXs(const TStep& s, double xanf, double xend) {
    std::vector<double> xs;
    if (s.Months == 0) {
        ForEachMultiple(xanf, xend, StepBase(s), s.Days, [&](double x) { xs.push_back(x); });
    } else {
        ForEachMonth(xanf, xend, s.Months, [&](double x) { xs.push_back(x); });
    }
    return xs;
}

std::vector<double> MinorXs(const TStep& s, double xanf, double xend) {
    std::vector<double> xs;
    if (s.MinorMonths == 0) {
        ForEachMultiple(xanf, xend, s.MinorDays == 7 ? Monday : 0, s.MinorDays, [&](double x) { xs.push_back(x); });
    } else {
        ForEachMonth(xanf, xend, s.MinorMonths, [&](double x) { xs.push_back(x); });
    }
    return xs;
}

// Whether the texts centred at their pixel columns keep gap pixels between each other.
bool Separated(const std::vector<std::pair<double, int>>& centredWidths, int gap) {
    for (size_t i = 1; i < centredWidths.size(); ++i) {
        const auto& [a, wa] = centredWidths[i - 1];
        const auto& [b, wb] = centredWidths[i];
        if (b - a < (wa + wb) / 2.0 + gap) {
            return false;
        }
    }
    return true;
}

} // namespace

TTimeAxisLayout TimeAxisTicks(double xanf, double xend, int stepIndex, bool withDates) {
    const TStep& s = Ladder[static_cast<size_t>(std::clamp(stepIndex, 0, static_cast<int>(Ladder.size()) - 1))];
    TTimeAxisLayout layout;
    layout.StepIndex = stepIndex;
    layout.Months = s.Months;
    layout.Step = s.Months == 0 ? s.Days : s.Months * DaysPerMonth;
    layout.MinorStep = s.MinorMonths == 0 ? s.MinorDays : s.MinorMonths * DaysPerMonth;
    const std::vector<double> majors = MajorXs(s, xanf, xend);
    std::vector<double> all = MinorXs(s, xanf, xend);
    all.insert(all.end(), majors.begin(), majors.end());
    std::sort(all.begin(), all.end());
    double lastDay = -1e300;
    size_t m = 0;
    // A minor tick closer to a major one than a quarter of the minor step is that major one.
    const double tol = std::min(0.01, layout.MinorStep * 0.25);
    for (size_t i = 0; i < all.size(); ++i) {
        const double x = all[i];
        while (m < majors.size() && majors[m] < x - tol) {
            ++m;
        }
        const bool major = m < majors.size() && std::fabs(majors[m] - x) <= tol;
        if (major && x != majors[m]) {
            continue;
        }
        if (!layout.Ticks.empty() && std::fabs(layout.Ticks.back().X - x) < 1e-9) {
            continue;
        }
        TTimeTick tick{x, major, major ? LabelOf(s, x) : std::string(), std::string()};
        if (major && withDates && s.Months == 0 && s.Days < 1 && std::floor(x + 1e-9) != lastDay) {
            lastDay = std::floor(x + 1e-9);
            tick.Date = FormatDateTime("yyyy-mm-dd", x);
        }
        layout.Ticks.push_back(std::move(tick));
    }
    return layout;
}

namespace {

// Checks the labels of layout at the width; drops the date of a first, partly shown day when it
// would run into the next date.
bool LabelsFit(TTimeAxisLayout& layout, double xanf, double fx, const TTextWidth& textWidth, int gap) {
    std::vector<std::pair<double, int>> labels, dates;
    std::vector<size_t> dateTicks;
    for (size_t i = 0; i < layout.Ticks.size(); ++i) {
        const TTimeTick& t = layout.Ticks[i];
        const double px = (t.X - xanf) * fx;
        if (t.Major) {
            labels.emplace_back(px, textWidth(t.Label));
        }
        if (!t.Date.empty()) {
            dates.emplace_back(px, textWidth(t.Date));
            dateTicks.push_back(i);
        }
    }
    if (dates.size() >= 2 && !Separated({dates[0], dates[1]}, gap)) {
        layout.Ticks[dateTicks[0]].Date.clear();
        dates.erase(dates.begin());
    }
    return Separated(labels, gap) && Separated(dates, gap);
}

int StartIndex(double r) {
    if (r <= 2 * Hour) {
        int i = 0;
        while (i < HourIndex && Ladder[static_cast<size_t>(i)].Days < r / 12) {
            ++i;
        }
        return i;
    }
    return r <= 31 ? HourIndex : DayIndex;
}

// Leaves out minor ticks closer than 4 pixels.
void ThinMinorTicks(TTimeAxisLayout& layout, double fx) {
    if (layout.MinorStep * fx >= 4) {
        return;
    }
    std::erase_if(layout.Ticks, [](const TTimeTick& t) { return !t.Major; });
    layout.MinorStep = layout.Step;
}

} // namespace

TTimeAxisLayout LayoutTimeAxis(double xanf, double xend, int widthPx, bool withDates, const TTextWidth& textWidth,
                               int gapPx) {
    const double r = xend - xanf;
    const double fx = std::max(widthPx, 1) / r;
    TTimeAxisLayout layout;
    for (int i = StartIndex(r); i < static_cast<int>(Ladder.size()); ++i) {
        layout = TimeAxisTicks(xanf, xend, i, withDates);
        if (LabelsFit(layout, xanf, fx, textWidth, gapPx)) {
            break;
        }
    }
    ThinMinorTicks(layout, fx);
    return layout;
}

double TimeAxisFloor(double x, const TTimeAxisLayout& layout) {
    if (layout.Months != 0 || layout.Step >= 1) {
        return std::floor(x + 1e-9);
    }
    return std::floor(x / layout.Step + 1e-9) * layout.Step;
}

} // namespace sunvera
