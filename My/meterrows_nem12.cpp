// NEM12 interval data as wide day rows, one series per meter register.
//
// Record layout (the market operator's "Meter Data File Format Specification NEM12 & NEM13"):
//   100,NEM12,DateTime,FromParticipant,ToParticipant            header
//   200,NMI,NMIConfiguration,RegisterID,NMISuffix,MDMDataStreamIdentifier,MeterSerialNumber,
//       UOM,IntervalLength,NextScheduledReadDate                 one register from here on
//   300,IntervalDate,IntervalValue1 ... IntervalValueN,QualityMethod,ReasonCode,...
//                                                               one day, N = 1440 / IntervalLength
//   400,StartInterval,EndInterval,QualityMethod,ReasonCode,...  quality of a range of a V day
//   500 (meter readings), 900 (end)
// Quality flags: A actual, E forward estimate, F final substitute, S substitute, N null (no data),
// V variable (the 400 records of the day give each interval its own flag). Times are the market's
// time, Australian Eastern Standard Time (UTC+10) all year.
#include "My/meterrows.h"

#include "My/datetime.h"
#include "My/text.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace sunvera {

namespace {

struct TRegister {
    bool Valid = false;
    std::string Key;
    std::int32_t Minutes = 0;
    std::string Unit;
    // Factor to kW (kvar, kVA) of a value; Energy: a value per interval, read as mean power over it.
    double Factor = 1;
    bool Energy = false;
    bool Power = false;
};

// What the conversion met, for the notes.
struct TNem12Counts {
    std::vector<std::string> Registers;
    std::int32_t Gaps = 0;
    std::int32_t Estimated = 0;
    // Registers whose intervals are longer than the rows' columns, with their interval in minutes.
    std::vector<std::pair<std::string, std::int32_t>> Coarser;
    // Units of energy registers (read as mean power) and of the others (powers in kilo units, the
    // rest as written).
    std::set<std::string> Energies, Others;
};

std::string_view RecordOf(std::string_view line) {
    const std::vector<std::string_view> f = SplitPlain(line.substr(0, 8), ',');
    return f.front();
}

bool ReadWhole(std::string_view text, std::int32_t& value) {
    double v = 0;
    if (text.empty() || !std::all_of(text.begin(), text.end(), IsDigit) || !ReadNumberField(text, v) || v > 1e9) {
        return false;
    }
    value = static_cast<std::int32_t>(v);
    return true;
}

// The unit's factor to kilo units: WH, KWH, MWH (energies), W, KW, MW, and the same for VARH, VAH.
void ReadUnit(std::string_view unit, TRegister& r) {
    std::string u;
    for (const char c : unit) {
        u += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    r.Unit = std::string(unit);
    r.Energy = !u.empty() && u.back() == 'H';
    std::string base = r.Energy ? u.substr(0, u.size() - 1) : u;
    double prefix = 0.001;
    if (!base.empty() && (base.front() == 'K' || base.front() == 'M')) {
        prefix = base.front() == 'K' ? 1.0 : 1000.0;
        base.erase(0, 1);
    }
    r.Power = base == "W" || base == "VAR" || base == "VA";
    r.Factor = r.Power ? prefix : 1.0;
    r.Energy = r.Energy && r.Power;
}

TRegister ReadRegister(const std::vector<std::string_view>& f) {
    TRegister r;
    if (f.size() < 9 || !ReadWhole(f[8], r.Minutes) || (r.Minutes != 5 && r.Minutes != 15 && r.Minutes != 30)) {
        return r;
    }
    // The meter's NMI and the register's suffix: a name that stays the same whatever else the file holds.
    const std::string_view suffix = !f[4].empty() ? f[4] : f[3];
    r.Key = std::string(f[1]) + " " + std::string(suffix);
    ReadUnit(f[7], r);
    r.Valid = !r.Key.empty();
    return r;
}

// "YYYY-MM-DD" of the eight characters "YYYYMMDD".
std::string DateText(std::string_view d) {
    return std::string(d.substr(0, 4)) + "-" + std::string(d.substr(4, 2)) + "-" + std::string(d.substr(6, 2));
}

// The flag of each of n intervals of a day flagged dayFlag: the day's flag, or for a V day the
// flags of the 400 records from line next on ('?' where none covers an interval).
std::vector<char> IntervalFlags(const TFileLines& file, std::size_t next, char dayFlag, std::size_t n) {
    std::vector<char> flags(n, dayFlag);
    if (dayFlag != 'V') {
        return flags;
    }
    std::fill(flags.begin(), flags.end(), '?');
    for (; next < file.Lines.size() && RecordOf(file.Lines[next]) == "400"; ++next) {
        const std::vector<std::string_view> f = SplitPlain(file.Lines[next], ',');
        std::int32_t first = 0, last = 0;
        if (f.size() < 4 || f[3].empty() || !ReadWhole(f[1], first) || !ReadWhole(f[2], last) || first < 1) {
            continue;
        }
        for (auto k = static_cast<std::size_t>(first); k <= static_cast<std::size_t>(last) && k <= n; ++k) {
            flags[k - 1] = f[3].front();
        }
    }
    return flags;
}

// The day row of a 300 record, or an empty text when the record cannot be read.
std::string DayRow(const TFileLines& file, std::size_t line, const TRegister& reg, std::int32_t grid,
                   TNem12Counts& counts) {
    if (!reg.Valid) {
        return {}; // a day before any register
    }
    const std::vector<std::string_view> f = SplitPlain(file.Lines[line], ',');
    const auto n = static_cast<std::size_t>(1440 / reg.Minutes);
    std::int32_t date = 0;
    TDateTime day = 0;
    if (f.size() < n + 3 || f[1].size() != 8 || !ReadWhole(f[1], date) ||
        !TryEncodeDate(date / 10000, date / 100 % 100, date % 100, day) || f[n + 2].empty()) {
        return {};
    }
    const std::vector<char> flags = IntervalFlags(file, line + 1, f[n + 2].front(), n);
    std::string row = reg.Key + ";" + DateText(f[1]);
    const auto repeat = static_cast<std::size_t>(reg.Minutes / grid);
    for (std::size_t k = 0; k < n; ++k) {
        double v = 0;
        if (!f[k + 2].empty() && !ReadNumberField(f[k + 2], v)) {
            return {};
        }
        const bool gap = f[k + 2].empty() || flags[k] == 'N' || flags[k] == '?' || flags[k] == 'V';
        counts.Gaps += gap ? 1 : 0;
        counts.Estimated += !gap && (flags[k] == 'E' || flags[k] == 'F' || flags[k] == 'S') ? 1 : 0;
        const double power = reg.Energy ? v * reg.Factor * 60.0 / reg.Minutes : v * reg.Factor;
        char text[32];
        const std::size_t length =
            gap ? 0
                : static_cast<std::size_t>(
                      std::to_chars(text, text + sizeof text, power, std::chars_format::general, 10).ptr - text);
        for (std::size_t r = 0; r < repeat; ++r) {
            row += ';';
            row.append(text, length);
        }
    }
    return row;
}

// A 300 record that cannot be read, kept with its date as written and a "?" (no date), then its
// fields, so that the loader names its line and the detection takes it for no stamp.
std::string FaultyRow(std::string_view line, const TRegister& reg) {
    const std::vector<std::string_view> f = SplitPlain(line, ',');
    std::string row = (reg.Valid ? reg.Key : std::string("?")) + ";" + std::string(f.size() > 1 ? f[1] : "") + "?";
    for (std::size_t k = 2; k < f.size(); ++k) {
        row += ";" + std::string(f[k]);
    }
    return row;
}

bool IsNem12(const TFileLines& file) {
    for (const std::string_view line : file.Lines) {
        if (line.find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        const std::vector<std::string_view> f = SplitPlain(line, ',');
        return (f[0] == "100" && f.size() >= 2 && SameTextIgnoringCase(f[1], "NEM12")) ||
               (f[0] == "200" && f.size() >= 10);
    }
    return false;
}

// The heading of the day rows, written as a comment: the detection then takes it for the heading
// but leaves it out of its sample of data lines, so that a file of one day row reads as well.
std::string Heading(std::int32_t grid) {
    std::string h = "#Register;Date";
    for (std::int32_t m = 0; m < 1440; m += grid) {
        h += ";" + std::string(m / 60 < 10 ? "0" : "") + std::to_string(m / 60) + (m % 60 < 10 ? ":0" : ":") +
             std::to_string(m % 60);
    }
    return h;
}

// "a, b, c" of texts.
template <class TTexts> std::string Listed(const TTexts& texts) {
    std::string list;
    for (const std::string& t : texts) {
        list += (list.empty() ? "" : ", ") + t;
    }
    return list;
}

std::vector<std::string> Notes(const TNem12Counts& counts, std::int32_t grid) {
    std::vector<std::string> notes = {"NEM12 meter data: one series per register (" + Listed(counts.Registers) +
                                      "), one row per day of " + std::to_string(grid) + "-minute intervals"};
    if (!counts.Energies.empty()) {
        notes.push_back("Interval values in " + Listed(counts.Energies) +
                        " read as mean power over each interval (kW, kvar or kVA)");
    }
    if (!counts.Others.empty()) {
        notes.push_back("Interval values in " + Listed(counts.Others) + " read as written (kilo units for powers)");
    }
    notes.push_back("NEM12 times are Australian Eastern Standard Time (UTC+10) all year");
    for (const auto& [key, minutes] : counts.Coarser) {
        notes.push_back("Register " + key + " has " + std::to_string(minutes) +
                        "-minute intervals: each value is held for " + std::to_string(minutes / grid) + " columns");
    }
    if (counts.Gaps > 0) {
        notes.push_back(std::to_string(counts.Gaps) +
                        " intervals of quality N (no data) or without a quality are gaps");
    }
    if (counts.Estimated > 0) {
        notes.push_back(std::to_string(counts.Estimated) +
                        " interval values are estimates or substitutes (quality E, F or S)");
    }
    return notes;
}

// Each line as its row: the first register's 200 record the heading, a readable 300 record its day
// row, anything else a comment (a 300 record that cannot be read aside); days holds the date of
// each day row (empty for the other lines).
void ConvertRecords(const TFileLines& file, std::int32_t grid, TMeterRows& r, TNem12Counts& counts,
                    std::vector<std::string>& days) {
    TRegister reg;
    bool headed = false;
    for (std::size_t i = 0; i < file.Lines.size(); ++i) {
        const std::string_view line = file.Lines[i];
        const std::string_view record = RecordOf(line);
        std::string row, day;
        if (record == "200") {
            reg = ReadRegister(SplitPlain(line, ','));
            if (reg.Valid &&
                std::find(counts.Registers.begin(), counts.Registers.end(), reg.Key) == counts.Registers.end()) {
                counts.Registers.push_back(reg.Key);
                (reg.Energy ? counts.Energies : counts.Others).insert(reg.Unit);
                if (reg.Minutes > grid) {
                    counts.Coarser.emplace_back(reg.Key, reg.Minutes);
                }
            }
            // The first register's record is the heading; the others are comments, which the
            // loader skips and the detection does not take for data.
            row = reg.Valid && !headed ? Heading(grid) : "# " + std::string(line);
            headed = headed || reg.Valid;
        } else if (record == "300") {
            row = DayRow(file, i, reg, grid, counts);
            day = row.empty() ? std::string() : row.substr(reg.Key.size() + 1, 10);
            row = row.empty() ? FaultyRow(line, reg) : row;
        } else if (line.find_first_not_of(" \t") != std::string_view::npos) {
            row = "# " + std::string(line);
        }
        r.Lines.push_back(std::move(row));
        days.push_back(std::move(day));
    }
}

// Puts the registers' rows of one day together (each line with those after it up to the next day
// row): a file holds each register's days one after another, and a sample of its lines would see
// only one register. The heading and the lines above the first day row stay first.
void SortByDay(TMeterRows& r, const std::vector<std::string>& days) {
    std::vector<std::string> keys(days.size());
    std::string current; // empty sorts first
    for (std::size_t i = 0; i < days.size(); ++i) {
        current = days[i].empty() ? current : days[i];
        keys[i] = current;
    }
    std::vector<std::int32_t> order(days.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<std::int32_t>(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    if (std::is_sorted(order.begin(), order.end())) {
        return;
    }
    std::vector<std::string> lines(order.size());
    r.SourceLines.resize(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        lines[i] = std::move(r.Lines[static_cast<std::size_t>(order[i])]);
        r.SourceLines[i] = order[i] + 1;
    }
    r.Lines = std::move(lines);
}

} // namespace

TMeterRows Nem12Rows(const TFileLines& file) {
    TMeterRows r;
    if (!IsNem12(file)) {
        return r;
    }
    // The finest interval of the file's registers: a register of coarser intervals repeats each value.
    std::int32_t grid = 0;
    for (const std::string_view line : file.Lines) {
        const std::vector<std::string_view> f = SplitPlain(line, ',');
        if (f[0] == "200") {
            const TRegister reg = ReadRegister(f);
            grid = reg.Valid && (grid == 0 || reg.Minutes < grid) ? reg.Minutes : grid;
        }
    }
    if (grid == 0) {
        return r;
    }
    TNem12Counts counts;
    std::vector<std::string> days;
    ConvertRecords(file, grid, r, counts, days);
    SortByDay(r, days);
    r.Notes = Notes(counts, grid);
    r.Found = true;
    return r;
}

} // namespace sunvera
