// The sheet part of an .xlsx written as lines, and the collector of texts shared with the shared
// strings part.
#pragma once

#include "My/workbook_cells.h"
#include "My/workbook_zip.h"

#include <string>
#include <string_view>
#include <vector>

namespace sunvera {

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

// Streams the sheet part through the parser into text, its cells as fields: texts by the shared
// strings, numbers of a date format (the cell style's entry of formats) as stamps.
int ParseSheet(const TZipArchive& zip, const std::string& part, const std::vector<std::string>& strings,
               const std::vector<TDateFormat>& formats, bool date1904, std::string& text);

} // namespace sunvera
