// The legacy .xls workbook (BIFF8 in a compound file) through FreeXL, which gives the cells of date
// formats as date texts already (in the workbook's date system).
#include "xls/xls_read.h"

#include "My/workbook_cells.h"

#include <freexl.h>

#include <filesystem>

namespace sunvera {

namespace {

// The TXls constructor opens the workbook, checks it and lists its sheets; ReadSheet then turns
// one sheet at a time into text, cell by cell through WriteCell and a TSheetWriter. Failures
// travel as codes: the constructor leaves its own in m_code, and ReadSheet returns that before it
// touches the handle. FreeXL results without a code of their own count as a damaged workbook. TXls
// owns the handle and cannot be copied, so it is closed once.
int CodeOfFreeXL(int result) {
    switch (result) {
    case FREEXL_OK:
        return 0;
    case FREEXL_FILE_NOT_FOUND:
        return 2;
    case FREEXL_INSUFFICIENT_MEMORY:
        return IOWorkbookTooLarge;
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
    default:
        return IOWorkbookDamaged;
    }
}

class TXls : public TWorkbook {
public:
    explicit TXls(const std::string& path);
    ~TXls() override {
        if (m_handle) {
            freexl_close(m_handle);
        }
    }
    TXls(const TXls&) = delete;
    TXls& operator=(const TXls&) = delete;
    int Code() const override { return m_code; }
    const std::vector<std::string>& Sheets() const override { return m_names; }
    int ReadSheet(std::int32_t index, std::string& text) override;

private:
    int WriteCell(TSheetWriter& writer, unsigned row, unsigned short column, std::string& field);
    const void* m_handle = nullptr;
    int m_code = 0;
    std::vector<std::string> m_names;
};

TXls::TXls(const std::string& path) {
    std::error_code ec;
    // The size is checked before FreeXL opens the file, so one over the limit is never parsed. A
    // size that cannot be had gives 2, the code of a file not found.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > WorkbookLimits().MaxXlsBytes) {
        m_code = ec ? 2 : IOWorkbookTooLarge;
        return;
    }
    if (const int result = freexl_open(path.c_str(), &m_handle); result != FREEXL_OK) {
        m_code = CodeOfFreeXL(result);
        // A failed open may still leave a handle. Closing and clearing it here keeps the
        // destructor from closing it a second time.
        if (m_handle) {
            freexl_close(m_handle);
            m_handle = nullptr;
        }
        return;
    }
    unsigned int value = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value != FREEXL_BIFF_PLAIN) {
        m_code = IOWorkbookEncrypted;
        return;
    }
    // Stays 0 when the query fails, which leaves no names and ends as IOWorkbookNoSheet.
    unsigned int count = 0;
    freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &count);
    // Sheet numbers go to FreeXL as unsigned short, where 65536 would wrap round to 0.
    for (unsigned int i = 0; i < count && i < 65536; ++i) {
        const char* name = nullptr;
        freexl_get_worksheet_name(m_handle, static_cast<unsigned short>(i), &name);
        // A sheet without a name still takes a place, so that positions in m_names remain FreeXL's
        // sheet numbers.
        m_names.emplace_back(name ? name : "");
    }
    m_code = m_names.empty() ? IOWorkbookNoSheet : 0;
}

int TXls::WriteCell(TSheetWriter& writer, unsigned row, unsigned short column, std::string& field) {
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(m_handle, row, column, &cell) != FREEXL_OK) {
        return IOWorkbookDamaged;
    }
    switch (cell.type) {
    case FREEXL_CELL_INT:
        field = std::to_string(cell.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        TSheetWriter::Number(cell.value.double_value, field);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        const std::string_view text = cell.value.text_value ? cell.value.text_value : "";
        // Measured on the raw text, before Clean spends any work on it.
        if (text.size() > WorkbookLimits().MaxCellBytes) {
            return IOCellTooLong;
        }
        TSheetWriter::Clean(text, field);
        break;
    }
    default:
        // The caller reuses field for each cell; without this an empty cell would repeat the value
        // before it.
        field.clear();
    }
    // FreeXL counts columns from 0, the writer from 1, as with the rows in ReadSheet.
    return writer.Cell(column + 1, field);
}

int TXls::ReadSheet(std::int32_t index, std::string& text) {
    text.clear();
    // A nonzero m_code comes first, as there may then be no handle or no names to check the index
    // against.
    if (m_code != 0 || index < 0 || static_cast<std::size_t>(index) >= m_names.size()) {
        return m_code != 0 ? m_code : IOWorkbookNoSheet;
    }
    if (freexl_select_active_worksheet(m_handle, static_cast<unsigned short>(index)) != FREEXL_OK) {
        return IOWorkbookDamaged;
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(m_handle, &rows, &columns) != FREEXL_OK) {
        return IOWorkbookDamaged;
    }
    TSheetWriter writer(text, WorkbookLimits());
    std::string field;
    for (unsigned row = 0; row < rows; ++row) {
        int code = writer.BeginRow(static_cast<std::int64_t>(row) + 1);
        // The first failing cell ends the loop with its code.
        for (unsigned short column = 0; code == 0 && column < columns; ++column) {
            code = WriteCell(writer, row, column, field);
        }
        if (code != 0) {
            // Drops the rows already written, so a failed sheet yields no partial text.
            text.clear();
            return code;
        }
        writer.EndRow();
    }
    return 0;
}

} // namespace

// A failed open also returns an object; the caller learns of it from Code().
std::unique_ptr<TWorkbook> OpenXlsInProcess(const std::string& path) {
    return std::make_unique<TXls>(path);
}

} // namespace sunvera
