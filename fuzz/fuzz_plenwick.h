// A check shared by the fuzz targets of Plenwick: the text of a result file against its job.
#pragma once

#include "fuzz_support.h"

#include "plenwick/job.h"
#include "plenwick/job_lines.h"
#include "plenwick/text.h"

#include <string>
#include <string_view>

// Each result file has one line per record: the record's stamp, a tab, a number Plenwick itself reads back.
inline void CheckResultText(const plenwick::TJob& job, const std::string& text) {
    plenwick::TLineCursor cursor(text.data(), text.data() + text.size());
    std::string_view line;
    for (std::size_t i = 0; i < job.Time.size(); ++i) {
        FUZZ_CHECK(cursor.Next(line));
        const std::string_view stamp = job.Stamp(i);
        FUZZ_CHECK(line.size() > stamp.size() + 1 && line.substr(0, stamp.size()) == stamp);
        FUZZ_CHECK(line[stamp.size()] == '\t');
        double v = 0;
        FUZZ_CHECK(plenwick::ParseReal(line.substr(stamp.size() + 1), v));
    }
    FUZZ_CHECK(!cursor.Next(line));
}
