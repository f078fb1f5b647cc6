// The .xlsx workbook: its parts found through their relationships, the shared strings, the date
// formats of the cell styles, and a sheet's cells written as lines.
#include "My/workbook.h"
#include "My/workbook_cells.h"
#include "My/workbook_zip.h"

#include <charconv>
#include <map>
#include <optional>

namespace sunvera {

namespace {

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The relationships of a part: id, type and target.
struct TRelation {
    std::string Id, Type, Target;
};
class TRelationsHandler : public TXmlHandler {
public:
    std::vector<TRelation> Relations;
    void Start(std::string_view name, const char** a) override {
        if (name == "Relationship") {
            const char* id = Attribute(a, "Id");
            const char* type = Attribute(a, "Type");
            const char* target = Attribute(a, "Target");
            Relations.push_back({id ? id : "", type ? type : "", target ? target : ""});
        }
    }
    void End(std::string_view) override {}
    void Text(std::string_view) override {}
};

// The sheets of the workbook part (name and relationship id) and its date system.
class TWorkbookHandler : public TXmlHandler {
public:
    std::vector<std::pair<std::string, std::string>> Sheets;
    bool Date1904 = false;
    void Start(std::string_view name, const char** a) override {
        if (name == "sheet") {
            const char* sheetName = Attribute(a, "name");
            const char* id = Attribute(a, "id");
            Sheets.emplace_back(sheetName ? sheetName : "", id ? id : "");
        } else if (name == "workbookPr") {
            const char* v = Attribute(a, "date1904");
            Date1904 = v && (std::string_view(v) == "1" || std::string_view(v) == "true");
        }
    }
    void End(std::string_view) override {}
    void Text(std::string_view) override {}
};

// Collects the text of the t elements inside one element (a shared string, an inline string),
// leaving out the phonetic runs (rPh); bounded by the longest cell.
class TTextCollector {
public:
    void Start(std::string_view name) {
        m_inPhonetic = m_inPhonetic || name == "rPh";
        m_inText = name == "t" && !m_inPhonetic;
    }
    void End(std::string_view name) {
        m_inPhonetic = m_inPhonetic && name != "rPh";
        m_inText = false;
    }
    // False when the text grew beyond the bound.
    bool Text(std::string_view text, std::string& into) const {
        if (m_inText) {
            into.append(text);
        }
        return into.size() <= WorkbookLimits().MaxCellBytes;
    }

private:
    bool m_inPhonetic = false;
    bool m_inText = false;
};

class TSharedStringsHandler : public TXmlHandler {
public:
    std::vector<std::string> Strings;
    void Start(std::string_view name, const char**) override {
        if (name == "si") {
            m_in = true;
            m_text.clear();
        } else if (m_in) {
            m_collector.Start(name);
        }
    }
    void End(std::string_view name) override {
        if (name == "si") {
            m_in = false;
            Strings.push_back(m_text);
        } else if (m_in) {
            m_collector.End(name);
        }
    }
    void Text(std::string_view text) override {
        if (m_in && !m_collector.Text(text, m_text)) {
            Fail(IOCellTooLong);
        }
    }

private:
    bool m_in = false;
    TTextCollector m_collector;
    std::string m_text;
};

// The date format of each cell style (the xf entries of cellXfs, by index).
class TStylesHandler : public TXmlHandler {
public:
    std::vector<TDateFormat> Formats() const {
        std::vector<TDateFormat> formats;
        for (const std::int32_t id : m_xfFormats) {
            const auto custom = m_custom.find(id);
            formats.push_back(custom != m_custom.end() ? custom->second : BuiltInDateFormat(id));
        }
        return formats;
    }
    void Start(std::string_view name, const char** a) override {
        if (name == "numFmt") {
            const char* code = Attribute(a, "formatCode");
            m_custom[Number(Attribute(a, "numFmtId"))] = DateFormatOfCode(code ? code : "");
        } else if (name == "cellXfs") {
            m_inCellXfs = true;
        } else if (name == "xf" && m_inCellXfs) {
            m_xfFormats.push_back(Number(Attribute(a, "numFmtId")));
        }
    }
    void End(std::string_view name) override { m_inCellXfs = m_inCellXfs && name != "cellXfs"; }
    void Text(std::string_view) override {}

private:
    static std::int32_t Number(const char* text) {
        std::int32_t v = 0;
        const std::string_view t = text ? text : "";
        std::from_chars(t.data(), t.data() + t.size(), v);
        return v;
    }
    bool m_inCellXfs = false;
    std::map<std::int32_t, TDateFormat> m_custom;
    std::vector<std::int32_t> m_xfFormats;
};

// The cells of one sheet part written as lines.
class TSheetHandler : public TXmlHandler {
public:
    TSheetHandler(std::string& text, const std::vector<std::string>& strings, const std::vector<TDateFormat>& formats,
                  bool date1904)
        : m_writer(text, WorkbookLimits()), m_strings(strings), m_formats(formats), m_date1904(date1904) {}
    void Start(std::string_view name, const char** a) override;
    void End(std::string_view name) override;
    void Text(std::string_view text) override {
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

std::int64_t TSheetHandler::Digits(std::string_view s) {
    std::int64_t v = 0;
    for (const char c : s) {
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
        Check(m_writer.BeginRow(r ? Digits(r) : 0));
        m_inRow = true;
        m_column = 0;
    } else if (name == "c" && m_inRow) {
        m_inCell = true;
        m_value.clear();
        const char* r = Attribute(a, "r");
        std::int32_t column = 0;
        for (const char* p = r; p && *p >= 'A' && *p <= 'Z' && column <= 1'000'000; ++p) {
            column = column * 26 + (*p - 'A' + 1);
        }
        m_column = column > 0 ? column : m_column + 1; // without a position: the next column
        const char* s = Attribute(a, "s");
        m_style = s ? static_cast<std::int32_t>(Digits(s)) : 0;
        const char* t = Attribute(a, "t");
        m_type = t ? t : "";
    } else if (m_inCell && name == "v") {
        m_inValue = true;
        m_collector.Start("t");
    } else if (m_inCell && name == "is") {
        m_inInline = true;
    } else if (m_inInline) {
        m_collector.Start(name);
    }
}

void TSheetHandler::End(std::string_view name) {
    if (name == "row" && m_inRow) {
        m_writer.EndRow();
        m_inRow = false;
    } else if (name == "c" && m_inCell) {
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
        const TDateFormat format =
            m_style >= 0 && static_cast<std::size_t>(m_style) < m_formats.size() ? m_formats[m_style] : TDateFormat{};
        if (ec != std::errc() || ptr != end) {
            TSheetWriter::Clean(m_value, m_field);
        } else if (!format.Any() || !SerialStamp(v, m_date1904, format, m_field)) {
            TSheetWriter::Number(v, m_field);
        }
    }
    Check(m_writer.Cell(m_column, m_field));
}

class TXlsx : public TWorkbook {
public:
    explicit TXlsx(std::string_view bytes);
    int Code() const override { return m_code; }
    const std::vector<std::string>& Sheets() const override { return m_names; }
    int ReadSheet(std::int32_t index, std::string& text) override;

private:
    int ReadShared();
    TZipArchive m_zip;
    int m_code = 0;
    std::string m_workbook;
    std::vector<std::string> m_names;
    std::vector<std::string> m_parts;
    std::string m_stringsPart, m_stylesPart;
    bool m_date1904 = false;
    bool m_sharedRead = false;
    std::vector<std::string> m_strings;
    std::vector<TDateFormat> m_formats;
};

std::string RelationsOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    return folder + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

TXlsx::TXlsx(std::string_view bytes) : m_zip(bytes), m_code(m_zip.Code()), m_workbook("xl/workbook.xml") {
    if (m_code != 0) {
        return;
    }
    TRelationsHandler root;
    if (m_zip.Parse("_rels/.rels", root) == 0) {
        for (const TRelation& r : root.Relations) {
            if (EndsWith(r.Type, "/officeDocument")) {
                m_workbook = ResolvePart("", r.Target);
            }
        }
    }
    TWorkbookHandler book;
    TRelationsHandler relations;
    if ((m_code = m_zip.Parse(m_workbook, book)) != 0 ||
        (m_code = m_zip.Parse(RelationsOf(m_workbook), relations)) != 0) {
        return;
    }
    m_date1904 = book.Date1904;
    for (const TRelation& r : relations.Relations) {
        m_stringsPart = EndsWith(r.Type, "/sharedStrings") ? ResolvePart(m_workbook, r.Target) : m_stringsPart;
        m_stylesPart = EndsWith(r.Type, "/styles") ? ResolvePart(m_workbook, r.Target) : m_stylesPart;
    }
    for (const auto& [name, id] : book.Sheets) {
        for (const TRelation& r : relations.Relations) {
            if (r.Id == id && EndsWith(r.Type, "/worksheet")) {
                m_names.push_back(name);
                m_parts.push_back(ResolvePart(m_workbook, r.Target));
            }
        }
    }
    m_code = m_names.empty() ? IOWorkbookNoSheet : 0;
}

int TXlsx::ReadShared() {
    if (m_sharedRead) {
        return 0;
    }
    m_sharedRead = true;
    // A workbook may hold its texts inline only: no shared strings part.
    if (!m_stringsPart.empty() && m_zip.Has(m_stringsPart)) {
        TSharedStringsHandler strings;
        if (const int code = m_zip.Parse(m_stringsPart, strings)) {
            return code;
        }
        m_strings = std::move(strings.Strings);
    }
    if (!m_stylesPart.empty() && m_zip.Has(m_stylesPart)) {
        TStylesHandler styles;
        if (const int code = m_zip.Parse(m_stylesPart, styles)) {
            return code;
        }
        m_formats = styles.Formats();
    }
    return 0;
}

int TXlsx::ReadSheet(std::int32_t index, std::string& text) {
    text.clear();
    if (m_code != 0 || index < 0 || static_cast<std::size_t>(index) >= m_parts.size()) {
        return m_code != 0 ? m_code : IOWorkbookNoSheet;
    }
    if (const int code = ReadShared()) {
        return code;
    }
    TSheetHandler sheet(text, m_strings, m_formats, m_date1904);
    const int code = m_zip.Parse(m_parts[static_cast<std::size_t>(index)], sheet);
    if (code != 0) {
        text.clear();
    }
    return code;
}

} // namespace

std::unique_ptr<TWorkbook> OpenXlsx(std::string_view bytes) {
    return std::make_unique<TXlsx>(bytes);
}

} // namespace sunvera
