// The plant report: the own PV data and weather imported as the window does, Plenwick run in a private
// folder, the expected power, the plant check, and the day table, time check, expected power and the
// power diagram written into one folder.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace sunvera {

// What the command line asks for.
struct TReportRequest {
    std::string PlantFile; // ".pv" file with the plant and the time settings of the data files
    std::string OwnPVFile;
    std::string TemperatureFile, WindSpeedFile, GHIFile; // empty: not given
    std::string Layout;                                  // remembered import layout of the own PV file
    std::string Zone;       // time basis of the own PV file by name or offset, instead of the plant file's; empty: none
    bool Fit = false;       // fit peak power and monthly Linke turbidity on clear days, then simulate again
    bool Picture = true;    // draw power.png (needs a build with Qt)
    std::string OutFolder;  // empty: the current folder
    std::string ProgramDir; // folder of Plenwick; empty: the folder of the running program
};

// Exit codes: no finding, an error (its message on the error stream), findings of the time check.
enum TReportExit : int { ReportOK = 0, ReportFailed = 1, ReportFindings = 3 };

// What ParseReportArguments found: the request, or the message for the user; Help when only the usage
// text is wanted.
struct TReportArguments {
    TReportRequest Request;
    std::string Error;
    bool Help = false;
    bool Version = false;
};

// Reads "PLANT.pv OWN_PV_FILE [--temperature FILE] [--wind FILE] [--ghi FILE] [--layout NAME] [--fit]
// [--out DIR]" (argv[0] is the program).
TReportArguments ParseReportArguments(int argc, const char* const* argv);

// The usage text of --help.
extern const char* const ReportUsage;

// Runs the report. Writes a summary (files written, findings, fitted values) to out and every message
// of the import, the simulation and the check to err. The picture needs the painter of RunWithPainter
// (painterhost.h); a build without one refuses a request for it. Returns a TReportExit.
int RunReport(const TReportRequest& request, std::ostream& out, std::ostream& err);

} // namespace sunvera
