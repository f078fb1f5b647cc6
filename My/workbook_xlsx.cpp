// The .xlsx workbook: its parts found through their relationships, the shared strings, the date
// formats of the cell styles, and a sheet's cells written as lines.
#include "My/workbook.h"
#include "My/workbook_sheet.h"

#include <charconv>
#include <map>
#include <optional>

namespace sunvera {

namespace {

// Opens an .xlsx from bytes in memory and writes one sheet at a time as text. Opening follows the
// relationships from the package root to the workbook part, and from there to the worksheets,
// shared strings and styles. Small XML handlers gather what is needed while the zip streams each
// part through them. Strings and styles wait until a sheet is first read, since every cell text or
// date may depend on them. A failed opening leaves a nonzero code, which a later sheet read
// returns at once.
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
            // Attribute gives null for a missing attribute, from which no std::string may be
            // built. The empty text put in its place matches none of the type endings looked for
            // later.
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
            // The file writes this attribute with a prefix, as r:id. Names are compared without
            // prefix, so "id" finds it, and sheetId stays a different name.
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

// Gathers the shared texts in document order, because a cell refers to its text by position. An
// item without text still adds an empty string; leaving it out would shift the index of each later
// one.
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
        // A refusal by the collector becomes the handler's failure, which the expat callback
        // checks right after this call to stop the parse.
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
    // Resolves the number formats after the parse, giving one entry per xf so that a cell's style
    // index fits directly. A format defined in the workbook wins over the built-in one of the same
    // id.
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
            // Entries named xf also stand under cellStyleXfs. Counting those too would shift the
            // style indexes, hence the flag.
            m_xfFormats.push_back(Number(Attribute(a, "numFmtId")));
        }
    }
    void End(std::string_view name) override { m_inCellXfs = m_inCellXfs && name != "cellXfs"; }
    void Text(std::string_view) override {}

private:
    // Yields 0 for a null, empty, non-numeric or overflowing text, because from_chars then leaves
    // v as it was; "14" gives 14.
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

class TXlsx : public TWorkbook {
public:
    explicit TXlsx(std::string_view bytes);
    int Code() const override { return m_code; }
    const std::vector<std::string>& Sheets() const override { return m_names; }
    int ReadSheet(std::int32_t index, std::string& text) override;

private:
    int ReadShared();
    // Must stay declared before m_code, which the constructor initializes from this archive's
    // code.
    TZipArchive m_zip;
    int m_code = 0;
    std::string m_workbook;
    std::vector<std::string> m_names;
    // Runs parallel to m_names: the same index gives a sheet's name and its part.
    std::vector<std::string> m_parts;
    std::string m_stringsPart, m_stylesPart;
    bool m_date1904 = false;
    bool m_sharedRead = false;
    std::vector<std::string> m_strings;
    std::vector<TDateFormat> m_formats;
};

// Builds the path of the part that holds another part's relationships: "xl/workbook.xml" gives
// "xl/_rels/workbook.xml.rels", and "a.xml" without a folder gives "_rels/a.xml.rels".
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
    // A failure here does not end the opening: m_workbook then keeps its usual path
    // "xl/workbook.xml".
    if (m_zip.Parse("_rels/.rels", root) == 0) {
        for (const TRelation& r : root.Relations) {
            // Only the end of the type is compared, as the transitional and strict forms of the
            // format use different URIs before it.
            if (EndsWith(r.Type, "/officeDocument")) {
                m_workbook = ResolvePart("", r.Target);
            }
        }
    }
    TWorkbookHandler book;
    TRelationsHandler relations;
    // The first failing step leaves its code in m_code, and the second parse runs only if the
    // first gave 0.
    if ((m_code = m_zip.Parse(m_workbook, book)) != 0 ||
        (m_code = m_zip.Parse(RelationsOf(m_workbook), relations)) != 0) {
        return;
    }
    m_date1904 = book.Date1904;
    for (const TRelation& r : relations.Relations) {
        m_stringsPart = EndsWith(r.Type, "/sharedStrings") ? ResolvePart(m_workbook, r.Target) : m_stringsPart;
        m_stylesPart = EndsWith(r.Type, "/styles") ? ResolvePart(m_workbook, r.Target) : m_stylesPart;
    }
    // The outer loop runs over the sheets, so they keep the workbook's order and not that of the
    // relationships. Chart sheets have another relationship type and drop out, so a sheet index
    // counts worksheets only.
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
    // Without a styles part m_formats stays empty, which is no error.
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
    // An opening error takes precedence over a bad index, so the caller learns the real cause.
    if (m_code != 0 || index < 0 || static_cast<std::size_t>(index) >= m_parts.size()) {
        return m_code != 0 ? m_code : IOWorkbookNoSheet;
    }
    if (const int code = ReadShared()) {
        return code;
    }
    const int code =
        ParseSheet(m_zip, m_parts[static_cast<std::size_t>(index)], m_strings, m_formats, m_date1904, text);
    // Lines written before the failure are dropped, so an error never comes with half a sheet.
    if (code != 0) {
        text.clear();
    }
    return code;
}

} // namespace

// Returns an object even when opening fails; the caller has to look at Code(). The bytes are not
// copied and must outlive the workbook.
std::unique_ptr<TWorkbook> OpenXlsx(std::string_view bytes) {
    return std::make_unique<TXlsx>(bytes);
}

} // namespace sunvera
