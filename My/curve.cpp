// The curve's core operations: defaults, size, search, interpolation, averaging, trimming, copying
// and ranges. Sorting lives in curve_sort.cpp, the gap analysis in curve_holes.cpp.
#include "My/curve.h"
#include "My/datetime.h"

#include "My/messages.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sunvera {

// Clearing the lists keeps their memory, so a curve that is filled again can reuse it; Destroy is
// the one that gives it back.
void TCurve::Init() {
    Item.clear();
    UseValid = false;
    Count = 0;
    MinTimeSteps = 0;
    OK = false;
    MissingData.clear();
    MissingDataCount = 0;
    DXMain = 0;
    Visible = true;
    Color = 0;
    XType.clear();
    YType.clear();
    Path.clear();
    FirstBodyRow = 0;
    NumberOfColumnsInBody = 0;
    DateColumn = 0;
    TimeColumn = 0;
    NumberOfValueColumns = 0;
    ValueColumn.clear();
    YearColumn = 0;
    MonthColumn = 0;
    DayColumn = 0;
    HourColumn = 0;
    MinuteColumn = 0;
    SecondColumn = 0;
    XColumn = 1;
    YColumn = 2;
    UseDate = false;
    UseTime = false;
    ChooseDateFromFileName = false;
    TimeZone = 1;
    DaylightSaving = true;
    TimeZoneName.clear();
    IgnoreStampOffsets = false;
    StampsWithOffset = 0;
    ShiftTimeToUTC = false;
    DateToAdd = 0;
    Separators.clear();
    IgnoreCharacters.clear();
    SaveFormatUsesTime = false;
    SaveFormatSeparator.assign(1, ' ');
    SaveFormatPrecision = 4;
    XShift = 0;
}

void TCurve::Destroy() {
    Count = 0;
    // Swapping with an empty temporary passes the old buffer to it, and the temporary frees it at
    // the end of the statement.
    std::vector<TCurveItem>().swap(Item);
    std::vector<TDataHole>().swap(MissingData);
    TArrOfInt().swap(ValueColumn);
}

void TCurve::SetSize(std::int32_t newCount) {
    // The count is limited before the cast below, where a negative number would turn into a huge
    // length.
    Count = std::max<std::int32_t>(newCount, 0);
    Item.resize(static_cast<std::size_t>(Count));
}

void TCurve::AddItem(double xx, double yy) {
    // Entries beyond Count are cut off first, so that the new point lands at index Count: with
    // Count 3 and 100 entries, it becomes entry 3, not entry 100.
    Item.resize(static_cast<std::size_t>(Count));
    Item.push_back({xx, yy, true});
    ++Count;
}

// Guesses the index as if the points were evenly spaced, then walks from there to the answer, so
// nearly even series need few steps. For x = 0, 1, 2, 10 and x0 = 3 the guess is 0.9, rounded to
// 1, and the walk upwards stops before 10 and returns 2. Among equal x values, the hit depends on
// where the walk begins.
std::int32_t TCurve::IndexBefore(double x0) const {
    if (Count < 1) {
        return -2;
    }
    const double first = Item[0].X;
    const double last = Item[Count - 1].X;
    std::int32_t s = 0;
    // With equal end values the division would be by zero; the walk then starts at index 0.
    if (first != last) {
        const double r = (x0 - first) / (last - first) * (Count - 1);
        // The limits are tested before the conversion to an integer, so a far-off x0 cannot
        // overflow it. A not-a-number r fails both tests and leaves s at 0.
        if (r >= Count - 1) {
            s = Count - 1;
        } else if (r > 0) {
            s = static_cast<std::int32_t>(std::nearbyint(r));
        }
    }
    if (Item[s].X == x0) {
        return s;
    }
    if (Item[s].X > x0) {
        for (std::int32_t i = s - 1; i >= 0; --i) {
            if (Item[i].X <= x0) {
                return i;
            }
        }
        return -1;
    }
    for (std::int32_t i = s + 1; i < Count; ++i) {
        if (Item[i].X == x0) {
            return i;
        }
        if (Item[i].X > x0) {
            return i - 1;
        }
    }
    return Count - 1;
}

double TCurve::Interpolated(double x, bool& unsorted) const {
    unsorted = false;
    if (Count == 0) {
        return 0;
    }
    if (Count == 1) {
        return Item[0].Y;
    }
    // Every comparison with not-a-number is false, so the search would stop at the first point and
    // return its y.
    if (std::isnan(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The first point whose x is not below x; on ascending points the same as a scan from the start.
    const auto end = Item.begin() + Count;
    auto found = std::lower_bound(Item.begin(), end, x, [](const TCurveItem& p, double v) { return p.X < v; });
    const std::int32_t i = found == end ? Count - 1 : static_cast<std::int32_t>(found - Item.begin());
    // x is at or below the first point, whose y is held. Past this test Item[i - 1] exists.
    if (i == 0) {
        return Item[0].Y;
    }
    const TCurveItem& a = Item[i - 1];
    const TCurveItem& b = Item[i];
    // The search has found a.X below x, so the divisor is above zero here. Between (0, 10) and (2,
    // 20), x = 0.5 gives 10 + 0.5 * 5 = 12.5.
    if (b.X >= x) {
        return a.Y + (x - a.X) * ((b.Y - a.Y) / (b.X - a.X));
    }
    // The search stopped before the last point although its x is not at or above x, which happens
    // only when that x is not a number.
    if (i != Count - 1) {
        unsorted = true;
        return std::numeric_limits<double>::quiet_NaN();
    }
    return Item[Count - 1].Y;
}

double TCurve::Y(double x) const {
    bool unsorted = false;
    return Interpolated(x, unsorted);
}

TCheckedNumber TCurve::CheckedY(double x) const {
    bool unsorted = false;
    TCheckedNumber r{Interpolated(x, unsorted), std::nullopt};
    if (unsorted) {
        r.Fault = TMessage{TMessageKind::Error, "i2<>count-1", "Programming Error my1 in function my.TCurve.Y"};
    }
    return r;
}

std::string TCurve::AverageFrom(const TCurve& s, const TCurve& t) {
    // Assign overwrites this curve's points while s and t are still to be read, so if either is
    // this curve, the work is done from copies.
    if (&s == this || &t == this) {
        const TCurve sCopy = s;
        const TCurve tCopy = t;
        return AverageFrom(sCopy, tCopy);
    }
    Assign(s);
    const std::int32_t i1 = t.IndexBefore(s.XMin);
    // A negative i1 means that t is empty or starts after s; the last index means that t has no
    // interval after the start of s.
    if (s.Count < 1 || i1 < 0 || i1 >= t.Count - 1) {
        return "AverageFrom: Range does not overlap.";
    }
    const std::int32_t i2 = t.IndexBefore(s.XMax);
    if (i2 <= i1) {
        return "AverageFrom: Range is zero.";
    }
    const std::int32_t lastK = s.Count - 1;
    std::int32_t k = 0;
    double yLast = s.Item[0].Y;
    // Each round averages the points of s from the previous end up to the first one at or beyond
    // t's x, then draws a line from the last mean to the new one. Neighbouring rounds share their
    // border point. With s at x = 0 to 4, y = 0, 2, 4, 6, 8 and t at 0, 2, 4, the means are 1, 3
    // and 6, and y becomes 0, 1, 3, 4.5, 6.
    for (std::int32_t ti = i1; ti <= i2; ++ti) {
        const std::int32_t start = k;
        double sum = s.Item[start].Y;
        while (k < lastK) {
            ++k;
            sum += s.Item[k].Y;
            if (s.Item[k].X >= t.Item[ti].X) {
                break;
            }
        }
        const double avg = sum / (k - start + 1);
        const double x0 = s.Item[start].X;
        const double dx = s.Item[k].X - x0;
        for (std::int32_t j = start + 1; j <= k; ++j) {
            // Reads x from s and writes only y here, so later sums still see the original values.
            // Points sharing one x give dx 0 and take the mean directly.
            Item[j].Y = dx > 0 ? yLast + (avg - yLast) * ((s.Item[j].X - x0) / dx) : avg;
        }
        yLast = avg;
    }
    return "";
}

void TCurve::CutNonMonotoneEnd(std::int32_t maxItemsToCut) {
    if (Count < 2 || maxItemsToCut < 1) {
        return;
    }
    // The lower limit of 1 keeps Item[i - 1] inside the points.
    const std::int32_t iMin = std::max<std::int32_t>(Count - 1 - maxItemsToCut, 1);
    // The walk goes on after a cut, because an earlier backward step must shorten the curve
    // further. For x = 1, 2, 3, 2.5, 4, 3.5 and a limit of 3, the size drops to 5, then to 3.
    // Equal neighbours are not cut.
    for (std::int32_t i = Count - 1; i >= iMin; --i) {
        if (Item[i - 1].X > Item[i].X) {
            SetSize(i);
        }
    }
}

// Fields are copied one by one, so a field added to the class stays behind unless it is added here
// too.
void TCurve::Assign(const TCurve& b) {
    if (&b == this) {
        return;
    }
    DXMain = b.DXMain;
    UseValid = b.UseValid;
    Visible = b.Visible;
    Color = b.Color;
    Path = b.Path;
    XType = b.XType;
    YType = b.YType;
    WattsPerUnit = b.WattsPerUnit;
    FirstBodyRow = b.FirstBodyRow;
    NumberOfColumnsInBody = b.NumberOfColumnsInBody;
    DateColumn = b.DateColumn;
    TimeColumn = b.TimeColumn;
    YearColumn = b.YearColumn;
    MonthColumn = b.MonthColumn;
    DayColumn = b.DayColumn;
    HourColumn = b.HourColumn;
    MinuteColumn = b.MinuteColumn;
    SecondColumn = b.SecondColumn;
    XColumn = b.XColumn;
    YColumn = b.YColumn;
    NumberOfValueColumns = b.NumberOfValueColumns;
    ValueColumn = b.ValueColumn;
    UseDate = b.UseDate;
    UseTime = b.UseTime;
    ChooseDateFromFileName = b.ChooseDateFromFileName;
    TimeZone = b.TimeZone;
    DaylightSaving = b.DaylightSaving;
    TimeZoneName = b.TimeZoneName;
    IgnoreStampOffsets = b.IgnoreStampOffsets;
    StampsWithOffset = b.StampsWithOffset;
    ShiftTimeToUTC = b.ShiftTimeToUTC;
    XMin = b.XMin;
    XMax = b.XMax;
    Separators = b.Separators;
    IgnoreCharacters = b.IgnoreCharacters;
    SetSize(b.Count);
    OK = b.OK;
    MinTimeSteps = b.MinTimeSteps;
    if (b.Count == 0) {
        return;
    }
    // Copies only the first Count entries, as b's array may be longer than its points.
    std::copy(b.Item.begin(), b.Item.begin() + b.Count, Item.begin());
    // The gap list is copied with its entries, so that the copy never claims gaps it does not hold.
    MissingDataCount = b.MissingDataCount;
    // A negative count gives 0 and one beyond the list gives its length, which keeps the end of
    // the copy inside b's list.
    const auto holes =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(MissingDataCount, 0)), 0, b.MissingData.size());
    MissingData.assign(b.MissingData.begin(), b.MissingData.begin() + static_cast<std::ptrdiff_t>(holes));
    DateToAdd = b.DateToAdd;
    SaveFormatUsesTime = b.SaveFormatUsesTime;
    SaveFormatSeparator = b.SaveFormatSeparator;
    SaveFormatPrecision = b.SaveFormatPrecision;
}

void TCurve::SetXMinMax() {
    if (Count < 1) {
        return;
    }
    // Starting from the first point instead of 0 keeps 0 out of the range. A later x that is not a
    // number is passed over, but one in the first point stays as both limits.
    XMin = XMax = Item[0].X;
    for (std::int32_t i = 1; i < Count; ++i) {
        XMin = std::min(XMin, Item[i].X);
        XMax = std::max(XMax, Item[i].X);
    }
}

void TCurve::SetYMinMax() {
    if (Count < 1) {
        return;
    }
    YMin = YMax = Item[0].Y;
    for (std::int32_t i = 1; i < Count; ++i) {
        YMin = std::min(YMin, Item[i].Y);
        YMax = std::max(YMax, Item[i].Y);
    }
}

// Compares only the last two points, so it has to run after each point read. The limit is
// multiplied in 64 bits, since in 32 bits it would overflow above 2147483 seconds.
void KeepMinimumSpacing(TCurve& c) {
    const auto n = static_cast<std::size_t>(c.Count);
    // In milliseconds: the points of a 10 Hz logger are 100 ms apart, not 0 s.
    if (n > 1 && c.MinTimeSteps > 0 &&
        MilliSecondsBetween(c.Item[n - 1].X, c.Item[n - 2].X) < std::int64_t{c.MinTimeSteps} * 1000) {
        // Only Count shrinks; the entry stays in Item until it is overwritten or cut off.
        --c.Count;
    }
}

bool TimesIncrease(const TCurve& curve) {
    for (std::int32_t i = 0; i + 1 < curve.Count; ++i) {
        // The negated comparison makes equal x values and not-a-number values fail alike.
        if (!(curve.Item[static_cast<std::size_t>(i)].X < curve.Item[static_cast<std::size_t>(i) + 1].X)) {
            return false;
        }
    }
    return true;
}

bool PeriodsOverlap(const TCurve& a, const TCurve& b) {
    return !(a.XMin > b.XMax || a.XMax < b.XMin);
}

// matched must be neither loaded nor own, because Init empties it before they are read. loaded has
// to be sorted by x for the interpolation; if it is empty, every y becomes 0.
void ResampleOnto(const TCurve& loaded, const TCurve& own, TCurve& matched) {
    matched.Init();
    matched.Item.reserve(static_cast<std::size_t>(std::max(own.Count, 0)));
    for (std::int32_t i = 0; i < own.Count; ++i) {
        const double x = own.Item[static_cast<std::size_t>(i)].X;
        matched.AddItem(x, loaded.Y(x));
    }
    matched.Color = loaded.Color;
    matched.UseDate = loaded.UseDate;
    matched.UseTime = loaded.UseTime;
    // Only the x range is renewed; YMin and YMax keep what matched held before.
    matched.SetXMinMax();
}

TTimeBasis TimeBasisOfCurve(const TCurve& c) {
    return TimeBasisOf(c.TimeZone, c.DaylightSaving, c.TimeZoneName);
}

} // namespace sunvera
