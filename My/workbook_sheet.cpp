// The cells of a sheet part: position, type and style of each cell, written as lines.
#include "My/workbook_sheet.h"

#include <charconv>

namespace sunvera {

namespace {

// The cells of one sheet part written as lines.
class TSheetHandler : public TXmlHandler {
public:
    // The text, strings and formats are kept as references and must outlive the handler.
    TSheetHandler(std::string& text, const std::vector<std::string>& strings, const std::vector<TDateFormat>& formats,
                  bool date1904)
        : m_writer(text, WorkbookLimits()), m_strings(strings), m_formats(formats), m_date1904(date1904) {}
    void Start(std::string_view name, const char** a) override;
    void End(std::string_view name) override;
    void Text(std::string_view text) override {
        // The value grows with each call, so a text delivered in pieces is joined before
        // FinishCell reads it.
        if ((m_inValue || m_inInline) && !m_collector.Text(text, m_value)) {
            Fail(IOCellTooLong);
        }
    }

private:
    void Check(int code) { Fail(code); }
    void FinishCell();
    static std::int64_t Digits(std::string_view s);

    TSheetWriter m_writer;
    const std::vector<std::string>& m_strings;
    const std::vector<TDateFormat>& m_formats;
    bool m_date1904;
    bool m_inRow = false, m_inCell = false, m_inValue = false, m_inInline = false;
    std::int32_t m_column = 0;
    std::int32_t m_style = 0;
    std::string m_type;
    std::string m_value;
    std::string m_field;
    TTextCollector m_collector;
};

// Reads leading digits: "12A" gives 12, and no digits give 0.
std::int64_t TSheetHandler::Digits(std::string_view s) {
    std::int64_t v = 0;
    for (const char c : s) {
        // The bound is tested before multiplying, so the result is at most 1,000,000,009 and fits
        // the 32-bit style number too.
        if (c < '0' || c > '9' || v > 100'000'000) {
            return v;
        }
        v = v * 10 + (c - '0');
    }
    return v;
}

void TSheetHandler::Start(std::string_view name, const char** a) {
    if (name == "row") {
        const char* r = Attribute(a, "r");
        // A row without a number passes 0, which the writer takes as the next row.
        Check(m_writer.BeginRow(r ? Digits(r) : 0));
        m_inRow = true;
        m_column = 0;
    } else if (name == "c" && m_inRow) {
        m_inCell = true;
        m_value.clear();
        const char* r = Attribute(a, "r");
        std::int32_t column = 0;
        // Letters count in base 26 with A as 1: "AB7" gives 1 * 26 + 2 = 28. The bound stops a
        // long run of letters before the number overflows.
        for (const char* p = r; p && *p >= 'A' && *p <= 'Z' && column <= 1'000'000; ++p) {
            column = column * 26 + (*p - 'A' + 1);
        }
        m_column = column > 0 ? column : m_column + 1; // without a position: the next column
        const char* s = Attribute(a, "s");
        m_style = s ? static_cast<std::int32_t>(Digits(s)) : 0;
        const char* t = Attribute(a, "t");
        // Copied, because the type is needed again at the cell's end. An empty type takes the
        // number branch of FinishCell.
        m_type = t ? t : "";
    } else if (m_inCell && name == "v") {
        m_inValue = true;
        // A v element holds its text directly, so the collector is told of a "t" to make it take
        // the text.
        m_collector.Start("t");
    } else if (m_inCell && name == "is") {
        m_inInline = true;
    } else if (m_inInline) {
        // Passes on the elements inside the inline string, so that the collector picks t and skips
        // rPh.
        m_collector.Start(name);
    }
}

void TSheetHandler::End(std::string_view name) {
    if (name == "row" && m_inRow) {
        m_writer.EndRow();
        m_inRow = false;
    } else if (name == "c" && m_inCell) {
        // Only here is the value complete; the attributes came with the start.
        FinishCell();
        m_inCell = false;
    } else if (name == "v" && m_inValue) {
        m_inValue = false;
        m_collector.End("t");
    } else if (name == "is") {
        m_inInline = false;
    } else if (m_inInline) {
        m_collector.End(name);
    }
}

void TSheetHandler::FinishCell() {
    const std::string_view type = m_type;
    if (type == "s") {
        // Digits would turn an empty value into 0, the first shared string; -1 leaves the field
        // empty instead.
        const std::int64_t index = m_value.empty() ? -1 : Digits(m_value);
        TSheetWriter::Clean(index >= 0 && static_cast<std::size_t>(index) < m_strings.size()
                                ? std::string_view(m_strings[static_cast<std::size_t>(index)])
                                : std::string_view(),
                            m_field);
    } else if (type == "b") {
        m_field = m_value == "1" ? "TRUE" : m_value.empty() ? "" : "FALSE";
    } else if (type == "inlineStr" || type == "str" || type == "e" || type == "d") {
        TSheetWriter::Clean(m_value, m_field);
    } else {
        double v = 0;
        const char* const end = m_value.data() + m_value.size();
        const auto [ptr, ec] = std::from_chars(m_value.data(), end, v);
        // A style without an entry in formats counts as a plain number.
        const TDateFormat format =
            m_style >= 0 && static_cast<std::size_t>(m_style) < m_formats.size() ? m_formats[m_style] : TDateFormat{};
        // Text that is not wholly a number is kept as text; an empty value ends here too and gives
        // an empty field.
        if (ec != std::errc() || ptr != end) {
            TSheetWriter::Clean(m_value, m_field);
        } else if (!format.Any() || !SerialStamp(v, m_date1904, format, m_field)) {
            TSheetWriter::Number(v, m_field);
        }
    }
    Check(m_writer.Cell(m_column, m_field));
}

} // namespace

int ParseSheet(const TZipArchive& zip, const std::string& part, const std::vector<std::string>& strings,
               const std::vector<TDateFormat>& formats, bool date1904, std::string& text) {
    // The writer appends to text and counts what it already holds against MaxTextBytes, so text
    // should start empty. Strings and formats must be loaded before, since cells refer to them by
    // index.
    TSheetHandler sheet(text, strings, formats, date1904);
    return zip.Parse(part, sheet);
}

} // namespace sunvera
