// Spreadsheet workbooks (.xlsx and legacy .xls) read as the lines of a text file: each row of the
// sheet becomes one line whose fields are its cells, so that the layout detection, the preview and
// the loaders read a portal's spreadsheet export like its CSV export. Line N is row N of the sheet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sunvera {

// The I/O codes of workbooks that cannot be read (texts in IOErrorString).
inline constexpr int IOWorkbookDamaged = 130;   // no valid zip, XML or BIFF structure
inline constexpr int IOWorkbookTooLarge = 131;  // a part, a sheet or the file beyond TWorkbookLimits
inline constexpr int IOWorkbookEncrypted = 132; // protected by a password
inline constexpr int IOWorkbookNoSheet = 133;   // no sheet, or none of the name or number chosen
inline constexpr int IOCellTooLong = 134;       // one cell longer than TWorkbookLimits::MaxCellBytes

// Bounds for workbooks from untrusted sources: a zip bomb or a sheet claiming a million columns ends
// with IOWorkbookTooLarge after bounded memory and time. Nothing is ever unpacked to disk.
struct TWorkbookLimits {
    // Uncompressed bytes of one part of an .xlsx (the sheet's XML, the shared strings), as declared
    // and as counted while inflating: a year of one-minute rows takes about 60 MB.
    std::uint64_t MaxPartBytes = std::uint64_t{512} << 20;
    // Beyond RatioFreeBytes a part may unpack to at most MaxRatio times the size of the whole file:
    // sheets pack 5 to 20 to one, a bomb of repeated bytes up to deflate's 1032 to one.
    std::uint64_t MaxRatio = 100;
    std::uint64_t RatioFreeBytes = std::uint64_t{16} << 20;
    // Rows and columns of a sheet: the most the .xlsx format allows (1,048,576 x 16,384).
    std::int64_t MaxRows = 1'048'576;
    std::int32_t MaxColumns = 16'384;
    // Bytes of one cell's text (the format allows 32,767 characters, up to 4 bytes each in UTF-8).
    std::size_t MaxCellBytes = 131'072;
    // Bytes of the sheet as lines (a year of one-minute rows takes about 20 MB; the lines are copied
    // once into the file in memory), and entries of the zip's directory.
    std::uint64_t MaxTextBytes = std::uint64_t{256} << 20;
    std::int64_t MaxEntries = 100'000;
    // Bytes of a legacy .xls file, which is read whole into memory by its reader, and the seconds
    // its reader (sunvera-xls, a process of its own) may take.
    std::uint64_t MaxXlsBytes = std::uint64_t{256} << 20;
    int MaxXlsSeconds = 60;
};
const TWorkbookLimits& WorkbookLimits();
// Sets the bounds for every later reading and returns those before.
TWorkbookLimits SetWorkbookLimits(const TWorkbookLimits& limits);

enum class TWorkbookKind : std::uint8_t { None, Xlsx, Xls };
// The kind of workbook a file's first bytes show: a zip holding an .xlsx ("PK\3\4"), a compound file
// holding an .xls (D0 CF 11 E0), or none.
TWorkbookKind WorkbookKindOf(std::string_view head);

// One sheet read as text lines (fields separated by ';', rows ended by '\n'), or the I/O code of why
// it could not be read.
struct TSheetText {
    int Code = 0;
    std::vector<std::string> Sheets; // the names of every sheet, in workbook order
    std::int32_t Sheet = 0;          // 0-based index of the sheet read
    std::string Text;
};

// Opened workbook: lists its sheets and reads them one by one.
class TWorkbook {
public:
    virtual ~TWorkbook() = default;
    // The I/O code of opening it; 0 when the sheets can be read.
    virtual int Code() const = 0;
    virtual const std::vector<std::string>& Sheets() const = 0;
    // Reads sheet index (0-based) into text; the I/O code when it cannot be read.
    virtual int ReadSheet(std::int32_t index, std::string& text) = 0;
};

// Opens the .xlsx held in bytes (the caller keeps them alive while the workbook is used).
std::unique_ptr<TWorkbook> OpenXlsx(std::string_view bytes);
// Opens the .xls file at path: its sheets read by sunvera-xls beside the program, in a process of
// its own (IOWorkbookDamaged when that reader is missing, fails or takes too long).
std::unique_ptr<TWorkbook> OpenXls(const std::string& path);

// Reads one sheet of the workbook in bytes (the whole file at path): the sheet named choice, or
// numbered so (1-based) when no sheet has that name; with an empty choice the first sheet whose
// lines hold a time series, else the first sheet.
TSheetText ReadWorkbookSheet(const std::string& path, std::string_view bytes, const std::string& choice);

// The sheet chosen for the workbook at path (a name or a 1-based number; empty: the first holding a
// time series). Every reading of that file's lines reads this sheet until another one is chosen.
void ChooseSheet(const std::string& path, const std::string& sheet);
std::string ChosenSheet(const std::string& path);

} // namespace sunvera
