// The report's import of one data file: the window's import policy with its questions answered from the
// command line, and the own PV data's and weather's steps after the load.
#pragma once

#include "My/curve.h"

#include <cstdint>
#include <string>
#include <vector>

// One file to read and the settings it is read with.
struct TSeriesFile {
    std::string Path;
    std::int32_t TimeZone = 0;     // hours the file's standard local time is ahead of UTC
    bool DaylightSaving = false;   // the file's times follow daylight saving
    std::int32_t MinTimeSteps = 0; // s between kept points (0: all)
    std::int32_t Column = 0;       // preferred value column (file column); 0 or not a value column: the default
    std::string Layout;            // name of a remembered import layout; empty: the import's own analysis
    bool OwnPV = false;            // own PV data: unit handling as the window's, power in kW after the load
    bool FileUnitkW = false;       // own PV data: the plant file's "PV Data File Unit kW"
};

// What the import found: the warnings of the load (faulty lines, missing values, footer, unit) and the
// error that stopped it (empty on success).
struct TSeriesImport {
    std::vector<std::string> Warnings;
    std::string Error;
};

// Reads file into curve (UTC, sorted, XMin/XMax set; own PV data in kW with its gaps analysed). A file
// without dates takes the date from its name ("pv_2024-06-21.csv"); questions the import would ask (the
// date and time columns, an undecidable date order) end the read with an error that names --layout.
TSeriesImport ImportSeries(const TSeriesFile& file, TCurve& curve);

// matched := one point per point of own at its time with loaded's value there (as the window matches
// weather); false and matched empty when the periods do not overlap.
bool MatchOnto(const TCurve& loaded, const TCurve& own, TCurve& matched);
