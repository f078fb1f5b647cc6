// Meter and logger formats that are no plain table, read as the rows of one: Australia's NEM12
// interval data, a logger's day file written as script lines, and blocks each under their own
// banner and heading. The file on disk is never changed: only its lines in memory are replaced, so
// the layout detection, the preview and both loaders read the rows as any table.
#pragma once

#include "My/tablelayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sunvera {

// The rows one converter made of a file: one text per line of the file (a line of another record
// kind becomes a "#" comment, which the loader skips), in the order given by SourceLines when the
// converter reordered them (empty: line i is made from line i).
struct TMeterRows {
    bool Found = false;
    std::vector<std::string> Lines;
    std::vector<std::int32_t> SourceLines;
    std::vector<std::string> Notes;
};

// NEM12 (the public "Meter Data File Format" of the Australian market operator): a 200 record
// opens a meter register (NMI, suffix E1/B1..., unit, interval length 5, 15 or 30 minutes), each 300
// record is one day of its interval values with a quality flag, 400 records give the quality of
// interval ranges of a day flagged V. Each 300 record becomes the wide day row
// "register;YYYY-MM-DD;v1;...;vn" under the heading "#Register;Date;00:00;...", the rows of one day
// together; energies per interval are read as mean power (kWh per 30 minutes times 2 gives kW),
// powers in kilo units, other values as written; intervals of quality N (null), and of a V day not
// covered by a 400 record, are empty: gaps.
TMeterRows Nem12Rows(const TFileLines& file);

// A logger's day file of script lines such as m[mi++]="28.06.24 14:15:00|2350;2480|1180;1240":
// each record becomes "2024-06-28 14:15:00;2350;2480;1180;1240" (dates day first, two-digit
// years); a file written newest first is turned round, oldest first.
TMeterRows ScriptLineRows(const TFileLines& file);

// Blocks of data, each under its own banner (titles, "key: value" lines, "====" rules) and the same
// heading, as utilities' usage downloads write them: the banners and repeated headings between the
// blocks become comments, so the blocks read as one table. Blocks that cover the same period again
// (the received, delivered and net energy of a meter one after another) are series of their own:
// the rows get a last column "Series" naming them by the banner line that tells them apart, or
// "Series 1", "Series 2" ...
TMeterRows BannerBlockRows(const TFileLines& file);

// Replaces the lines of file by the rows of the first converter that finds its format, with its
// notes and source lines; false (file unchanged) when none does.
bool ConvertMeterRows(TFileLines& file);

// The lines of the file on disk that lines of file (1-based) were made from.
std::vector<std::int32_t> FileLineNumbers(const TFileLines& file, std::vector<std::int32_t> lines);

// Texts the converters share: the fields of a line split at separator (no quoting), trimmed of
// blanks; a number as written with up to 10 significant digits.
std::vector<std::string_view> SplitPlain(std::string_view line, char separator);
std::string NumberText(double value);

} // namespace sunvera
