// The command line of sunvera-report: positional plant and own PV files, the weather files and switches.
#include "report/report.h"

#include "My/timebasis.h"

#include <string_view>
#include <utility>

namespace sunvera {

// Turns the command line into a TReportArguments in one pass over argv. ParseReportArguments hands
// the arguments one by one to TakeArgument, which leaves options with a value to TakeTimeBasis or
// TakeValue; these move the shared index on to the value they consume. The helpers report failure
// as an error text, empty on success, and the first error ends the pass. Whether an option with a
// value was given before is read from its request field: a text that is not empty counts as given.
const char* const ReportUsage =
    "usage: sunvera-report PLANT.pv OWN_PV_FILE [--temperature FILE] [--wind FILE] [--ghi FILE]\n"
    "                      [--layout NAME] [--zone NAME | --offset +HH:MM] [--fit] [--no-picture] [--out DIR]\n"
    "Checks a plant: imports its own PV data with the time zone, daylight-saving and unit settings of\n"
    "PLANT.pv, simulates the clear-sky power with Plenwick (from the program folder, in a private\n"
    "temporary folder), derives the expected power and compares it with the measured day by day.\n"
    "  --temperature FILE  measured air temperature (else the constant of the plant file)\n"
    "  --wind FILE         measured wind speed (else the constant of the plant file)\n"
    "  --ghi FILE          measured GHI, for the correction the plant file may switch on\n"
    "  --layout NAME       read the own PV file with the import layout Sunvera remembers under NAME\n"
    "  --zone NAME         the own PV file's times are local times of the zone NAME (America/Denver),\n"
    "                      instead of the plant file's time settings\n"
    "  --offset +HH:MM     the own PV file's times are ahead of UTC by this fixed offset (-07:00, +05:30)\n"
    "  --version           print the version and the tz data version in use\n"
    "  --fit               fit the peak power and a Linke turbidity per month on the clear days,\n"
    "                      simulate again with them and report the fitted values (fit.txt)\n"
    "  --no-picture        draw no power diagram (power.png)\n"
    "  --out DIR           folder of the results (default: the current folder; made when missing)\n"
    "Writes into DIR, replacing files of these names: day_table.csv, time_check.txt, expected.txt,\n"
    "power.png (unless --no-picture) and, with --fit, fit.txt (without --fit a fit.txt there is removed;\n"
    "likewise power.png with --no-picture). The input files are never written: a folder where an output\n"
    "would replace one is refused.\n"
    "Exit status: 0 no finding, 1 error (message on standard error), 3 the time check found faults.\n";

namespace {

// --zone NAME or --offset +HH:MM at argv[i] into q.Zone, i moved to the value; the error, empty when taken.
std::string TakeTimeBasis(std::string_view arg, int argc, const char* const* argv, int& i, TReportRequest& q) {
    // Both options fill q.Zone, so a second one of either kind is refused, --zone after --offset
    // as well. A missing value is reported first when both faults apply.
    if (i + 1 >= argc || !q.Zone.empty()) {
        return std::string(arg) + (i + 1 >= argc ? " needs a value" : ": one time basis only");
    }
    // The offset is read in the form of a time basis: "+05:30" becomes "UTC+05:30". Only one
    // branch runs, so i moves once and argv[i] is then the value the message below quotes.
    const std::string text = arg == "--offset" ? std::string("UTC") + argv[++i] : argv[++i];
    TTimeBasis basis;
    // For --offset a text that reads as another kind of basis is refused too; e is then still
    // empty, and the message is made here.
    if (std::string e;
        !TimeBasisFromText(text, basis, e) || (arg == "--offset" && basis.Kind != TTimeBasis::TKind::Offset)) {
        return e.empty() ? "bad value for --offset: " + std::string(argv[i]) : e;
    }
    q.Zone = TimeBasisText(basis);
    return {};
}

// The field of q an option with a value fills, null for any other argument.
std::string* ValueOption(std::string_view arg, TReportRequest& q) {
    const std::pair<const char*, std::string*> options[] = {
        {"--temperature", &q.TemperatureFile},
        {"--wind", &q.WindSpeedFile},
        {"--ghi", &q.GHIFile},
        {"--layout", &q.Layout},
        {"--out", &q.OutFolder},
    };
    for (const auto& [name, field] : options) {
        // Names are compared whole, so "--out=DIR" matches no row and ends as an unknown option.
        if (arg == name) {
            return field;
        }
    }
    return nullptr;
}

// The value of the option arg at argv[i] into value, i moved to it; the error, empty when taken.
std::string TakeValue(std::string_view arg, int argc, const char* const* argv, int& i, std::string& value) {
    // An empty value counts as missing, because an empty field means "not given" to the test
    // below.
    if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
        return std::string(arg) + " needs a value";
    }
    // Works only while the request's text fields start out empty; a default put there would make
    // the first use look like a second.
    if (!value.empty()) {
        return std::string(arg) + " is given twice";
    }
    value = argv[++i];
    return {};
}

// One argument at argv[i] (with its value) into r; the error, empty when taken.
std::string TakeArgument(int argc, const char* const* argv, int& i, int& positional, TReportArguments& r) {
    TReportRequest& q = r.Request;
    const std::string_view arg = argv[i];
    if (arg == "--zone" || arg == "--offset") {
        return TakeTimeBasis(arg, argc, argv, i, q);
    }
    if (arg == "--fit") {
        // Switches take no value and may be repeated without an error.
        q.Fit = true;
        return {};
    }
    if (arg == "--no-picture") {
        q.Picture = false;
        return {};
    }
    if (std::string* value = ValueOption(arg, q)) {
        return TakeValue(arg, argc, argv, i, *value);
    }
    // The known options are handled above, so whatever still starts with two dashes is unknown. A
    // text with a single dash goes on as a file name.
    if (arg.starts_with("--")) {
        return "unknown option: " + std::string(arg);
    }
    // Options may stand between the two files, since only positional arguments are counted: the
    // first is the plant file, the second the own PV file.
    if (positional >= 2) {
        return "unexpected argument: " + std::string(arg);
    }
    (positional++ == 0 ? q.PlantFile : q.OwnPVFile) = arg;
    return {};
}

} // namespace

TReportArguments ParseReportArguments(int argc, const char* const* argv) {
    TReportArguments r;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Help and version end the pass at once, without asking for the two files. An error
        // further left wins: "--bogus --help" reports the unknown option, "--help --bogus" shows
        // the help.
        if (arg == "--help" || arg == "-h") {
            r.Help = true;
            return r;
        }
        if (arg == "--version") {
            r.Version = true;
            return r;
        }
        // i goes in by reference, so the loop continues behind a consumed value: in "a.pv --out d
        // b.csv" the option at 2 moves i to 3, and the next round takes b.csv at 4.
        if (r.Error = TakeArgument(argc, argv, i, positional, r); !r.Error.empty()) {
            return r;
        }
    }
    if (positional < 2) {
        r.Error = positional == 0 ? "no plant file given" : "no own PV data file given";
    }
    return r;
}

} // namespace sunvera
