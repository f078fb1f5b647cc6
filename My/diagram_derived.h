// Curves derived from the curves of a diagram for its other views: the days of a span laid over
// one day, the energy per day or month, and the table of the shown data written as CSV.
#pragma once

#include "My/curve.h"
#include "My/diagram.h"

#include <memory>
#include <string>
#include <vector>

namespace sunvera {

// The days (UTC) of curve's points from from to to, each as a curve of its own over day 1
// (x = 1 + time of day, so that "h:nn" reads the time), in the order of the days. UseTime is set
// and UseDate not; the colour is left to the caller.
std::vector<std::unique_ptr<TCurve>> SplitIntoDays(const TCurve& curve, double from, double to);

// The energy in kWh of a power curve in kW from from to to, per UTC day (x = midnight) or, with
// perMonth, per calendar month (x = the first of the month): the trapezoids between neighbouring
// points, each counted in the day of its start; a step longer than maxGapDays is a data hole and
// counts nothing. Periods without any step are left out.
TCurve EnergyPerPeriod(const TCurve& power, double from, double to, bool perMonth, double maxGapDays = 2.0 / 24);

// The local time of a curve's data at UTC x, by the time basis of its loader settings.
double LocalTime(double x, const TCurve& c);

struct TCsvResult {
    bool Ok = false;
    int Rows = 0;
    std::string Error; // the reason when not Ok
};

// Writes the points of first's x grid from from to to as a table with a header line: "Date (UTC)",
// "Time (UTC)", one column per curve (its value at that x, interpolated for the others; names
// gives the headers), then "Date (local)" and "Time (local)" in first's time zone. Fields are
// separated by ";" and numbers use a decimal point, so the file reads back through the import.
TCsvResult WriteShownDataCsv(const std::string& path, const std::vector<const TCurve*>& curves,
                             const std::vector<std::string>& names, double from, double to);

// Makes out the 24 h view of source from from to to: every day of each curve over one day's axis
// (x 1 … 2, "h:nn"), the other curves' days light, UseCurve's days from light (first day) to full
// colour (last day) drawn above them, pen width 1, with a legend from names (one per curve of
// source). curves receives the day curves, which out refers to.
void FillDays24hDiagram(const TDiagram& source, const std::vector<std::string>& names, double from, double to,
                        TDiagram& out, std::vector<std::unique_ptr<TCurve>>& curves);

// Makes out the energy view of source from from to to: bars of kWh per day of each curve side by
// side, per month beyond 90 days, titled "Energy / kWh"; curves receives the energy curves.
void FillEnergyDiagram(const TDiagram& source, const std::vector<std::string>& names, double from, double to,
                       TDiagram& out, std::vector<std::unique_ptr<TCurve>>& curves);

} // namespace sunvera
