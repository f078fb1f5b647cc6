// The report's import: the document's import of the own PV data and the weather with its questions
// answered from the command line, and the weather matched onto the own PV times.
#pragma once

#include "document/plantdocument.h"

#include <iosfwd>
#include <string>

namespace sunvera {

// The data files of one report; an empty weather path: not given.
struct TReportFiles {
    std::string OwnPV;
    std::string Layout; // name of a remembered import layout of the own PV file; empty: the analysis
    std::string Temperature, WindSpeed, GHI;
};

// Reads the files into doc with the time settings of its plant file (own PV data in kW with their gaps
// analysed; the weather matched onto their times). A file without dates takes the date from its name
// ("pv_2024-06-21.csv"); questions the import would ask (the date and time columns, an undecidable
// date order) end the read with an error that names --layout. Notes (warnings, series not used) go to
// err. Returns the error text, empty on success.
std::string ImportReportData(const TReportFiles& files, TPlantDocument& doc, std::ostream& err);

} // namespace sunvera
