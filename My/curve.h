// The curve: one series of (x, y) points with its import settings, gap analysis results and
// display attributes. x is a date-time in days (UTC after loading) or a plain number.
#pragma once

#include "My/messages.h"
#include "My/timebasis.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sunvera {

class TLentLines;

// One point of a curve.
struct TCurveItem {
    double X = 0;
    double Y = 0;
    // Set for every point an operation adds; copied with the point, never filtered on.
    bool Valid = false;
};

// One gap of a series: the x values on both sides of an irregular step.
struct TDataHole {
    double XStart = 0;
    double XEnd = 0;
};

// A list of 1-based field numbers.
using TArrOfInt = std::vector<std::int32_t>;

// A series of points. Only the first Count entries of Item are points; Item may be longer (the
// data-file loader grows it in steps of 100). A new curve is Init-ed; fields that Init leaves alone
// (FirstItemToUse, LastItemToUse, WattsPerUnit, XMin, XMax, YMin, YMax) start at zero.
class TCurve {
public:
    // Creates the curve with every field zero, false or empty and then runs Init.
    TCurve() { Init(); }

    // Resets the fields to their defaults and empties the points, gaps and value columns. Keeps
    // FirstItemToUse, LastItemToUse, WattsPerUnit and the x and y ranges.
    void Init();
    // Sets Count to 0 and releases the memory of the points, gaps and value columns.
    void Destroy();

    // Sets Count to newCount (a negative count gives 0) and the array to that length; kept points
    // keep their values, new points are (0, 0, not valid).
    void SetSize(std::int32_t newCount);
    // Appends the valid point (xx, yy).
    void AddItem(double xx, double yy);

    // In a curve sorted ascending by x: the index i with x(i) <= x0 < x(i+1), an exact hit giving
    // the hit; -1 below the first x, Count - 1 at or above the last x, -2 for an empty curve.
    // Never reads outside the points, whatever x0 is.
    std::int32_t IndexBefore(double x0) const;
    // Piecewise-linear interpolation at x in a curve sorted ascending by x, holding the first and last
    // y beyond the ends; 0 for an empty curve, not-a-number for a not-a-number x.
    double Y(double x) const;
    // Y with the fault of a curve whose x values are not sorted (a not-a-number x stops the search):
    // not-a-number and "Programming Error my1".
    TCheckedNumber CheckedY(double x) const;
    // Makes this curve a copy of s (the finer series, sorted, XMin/XMax current) whose y values are
    // replaced by a line through the means of s over the intervals of t's x grid. Returns "" on
    // success, else the message text; on failure the curve is a plain copy of s.
    std::string AverageFrom(const TCurve& s, const TCurve& t);
    // Removes a tail that runs backwards in x: of the last maxItemsToCut + 1 steps, the earliest
    // backward one ends the curve. Nothing happens for fewer than 2 points or maxItemsToCut < 1.
    void CutNonMonotoneEnd(std::int32_t maxItemsToCut);
    // Copies b into this curve (b is not changed). YMin, YMax, FirstItemToUse, LastItemToUse and XShift
    // are never copied; from an empty b neither the gaps, DateToAdd nor the save settings are.
    void Assign(const TCurve& b);
    // Orders the points ascending by x, with exactly the order among equal x values that the classic
    // exchange sort gives. Points whose x is not a number keep their places.
    void Sort();
    // Sets XMin and XMax over all points; nothing happens for an empty curve.
    void SetXMinMax();
    // Sets YMin and YMax over all points; nothing happens for an empty curve.
    void SetYMinMax();

    // Finds the main x step DXMain (the most frequent step, the later one on a tie) and appends every
    // other step to MissingData. Needs sorted points; nothing happens for fewer than 3 points.
    void AnalyzeDataHoles();

    // Reads a file of numeric columns: word 1 of every line with the file's usual number of numeric
    // words is x, word useColumn (at least 2) is y; other lines are skipped. Sorts the points and
    // sets Path and OK. Returns 0 on success; failures are told to feedback and give a non-zero status.
    [[nodiscard]] std::int32_t LoadFromFile(const std::string& newPath, std::int32_t useColumn, TFeedback& feedback);
    // Writes an optional "XType YType" header and one "x y" line per point for people, in the locale's
    // formats. Returns 0 on success; failures are told to feedback and give a non-zero status.
    [[nodiscard]] std::int32_t SaveToFile(const std::string& newPath, TFeedback& feedback);

    // Reads the data body of an analysed data file into the points, shifting local times to UTC as
    // the loader settings say (defined with the data-file loader). Returns 0 on success, -1 when
    // nothing was read, else the status of the faulty line; failures are told to feedback.
    // Lines lent by lent are read from memory.
    [[nodiscard]] std::int32_t LoadFromCSVFile(const std::string& newPath, TFeedback& feedback,
                                               const TLentLines* lent = nullptr);

    std::vector<TCurveItem> Item;
    bool UseValid = false;
    std::int32_t Count = 0;
    // Minimal spacing of consecutive time points in seconds (0 = no limit).
    std::int32_t MinTimeSteps = 0;
    // True once the curve holds usable data.
    bool OK = false;
    std::vector<TDataHole> MissingData;
    std::int32_t MissingDataCount = 0;
    // Main x step found by AnalyzeDataHoles (days for time series).
    double DXMain = 0;
    bool Visible = false; // Init: true
    // Pen colour 0x00BBGGRR.
    std::uint32_t Color = 0;
    std::string XType;
    std::string YType;
    std::int32_t FirstItemToUse = 0;
    std::int32_t LastItemToUse = 0;
    // Watts per unit of the source file's y values: 1000 for a file in kW (kept as read), 1 for one
    // in W (its values divided by 1000 to kW); 0 while not known.
    float WattsPerUnit = 0;
    std::string Path;
    // 1-based line number of the first data line.
    std::int32_t FirstBodyRow = 0;
    std::int32_t NumberOfColumnsInBody = 0;
    std::int32_t DateColumn = 0;
    std::int32_t TimeColumn = 0;
    std::int32_t NumberOfValueColumns = 0;
    TArrOfInt ValueColumn;
    std::int32_t YearColumn = 0;
    std::int32_t MonthColumn = 0;
    std::int32_t DayColumn = 0;
    std::int32_t HourColumn = 0;
    std::int32_t MinuteColumn = 0;
    std::int32_t SecondColumn = 0;
    std::int32_t XColumn = 0; // Init: 1
    std::int32_t YColumn = 0; // Init: 2
    bool UseDate = false;
    bool UseTime = false;
    bool ChooseDateFromFileName = false;
    // Hours by which the file's standard local time is ahead of UTC.
    std::int32_t TimeZone = 0;   // Init: 1
    bool DaylightSaving = false; // Init: true
    // The time basis by name: a tz database zone ("America/Denver") or an offset ("UTC+05:30"); when
    // empty, TimeZone and DaylightSaving (the European rule) say it.
    std::string TimeZoneName;
    // Loader setting: stamps that carry their own UTC offset are read as local times of the basis
    // (a logger whose clock followed daylight saving while its stamps kept one offset).
    bool IgnoreStampOffsets = false;
    // Loader result: points whose stamp carried its own UTC offset, which no basis moved.
    std::int32_t StampsWithOffset = 0;
    bool ShiftTimeToUTC = false;
    // Date-time in days added to every x by the loader.
    double DateToAdd = 0;
    double XMin = 0;
    double XMax = 0;
    double YMin = 0;
    double YMax = 0;
    std::string Separators;
    std::string IgnoreCharacters;
    // SaveToFile writes x as date and time text.
    bool SaveFormatUsesTime = false;
    std::string SaveFormatSeparator; // Init: one blank
    // Significant digits of the numbers SaveToFile writes.
    std::int32_t SaveFormatPrecision = 0; // Init: 4
    double XShift = 0;

private:
    // Y, and whether a not-a-number x among the points stopped the search (unsorted is then true).
    double Interpolated(double x, bool& unsorted) const;
};

// Whether every point's x is above the one before (no point or one point: true).
bool TimesIncrease(const TCurve& curve);

// Drops the newest point of a time curve being read when it lies closer than MinTimeSteps seconds to the
// one before (MinTimeSteps 0 keeps every point).
void KeepMinimumSpacing(TCurve& curve);

// Whether the x ranges of a and b overlap (ranges that only touch count); uses XMin and XMax.
bool PeriodsOverlap(const TCurve& a, const TCurve& b);

// matched := one point per point of own, at its x, with loaded's interpolated y there (the ends held),
// and loaded's colour, UseDate and UseTime: how weather data are matched onto the own PV times.
void ResampleOnto(const TCurve& loaded, const TCurve& own, TCurve& matched);

// The time basis a curve's loader settings name (TimeZoneName, else TimeZone and DaylightSaving).
TTimeBasis TimeBasisOfCurve(const TCurve& c);

} // namespace sunvera
