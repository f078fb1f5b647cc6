// Checking a plant file key by key against the table of settings keys and the limits of their values.
#include "report/plantfile.h"

#include "options.h"
#include "options_keys.h"
#include "options_limits.h"

#include "My/files.h"
#include "My/text.h"
#include "My/timebasis.h"
#include "My/utf16.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace sunvera {
namespace {

// A key of the plant file whose value is a number, and the check of its value (null: any number).
struct TNumberKey {
    std::string Section, Key;
    bool Whole = false;
    const char* Message = nullptr;           // the limit's message
    bool (*AcceptsReal)(double) = nullptr;   // the limit of a real value
    bool (*AcceptsWhole)(int32_t) = nullptr; // the limit of a whole number
};

// Collects the number keys that plant files carry, with their limits, from the table of keys.
class TKeyCollector {
public:
    explicit TKeyCollector(const TOptions& o) : m_o(o) {}
    void Word(const char* s, const char* k, const uint16_t&, uint16_t, TInPV p) { Add(s, k, true, p); }
    void Integer(const char* s, const char* k, const int32_t& field, int32_t, TInPV p) {
        TNumberKey& key = Add(s, k, true, p);
        for (const TIntegerLimit& limit : LoadedIntegerLimits) {
            if (&(m_o.*limit.Field) == &field) {
                key.AcceptsWhole = limit.Accepts, key.Message = limit.Message;
            }
        }
    }
    void ModuleType(const char* s, const char* k, const int32_t&, int32_t, int32_t) {
        TNumberKey& key = Add(s, k, true, TInPV::Yes);
        key.AcceptsWhole = [](int32_t v) { return v >= 1 && v <= 4; };
        key.Message = "PV type must be 1, 2, 3 or 4.";
    }
    void Real(const char* s, const char* k, const double& field, double, TInPV p) {
        TNumberKey& key = Add(s, k, false, p);
        for (const TRealLimit& limit : LoadedRealLimits) {
            if (&(m_o.*limit.Field) == &field) {
                key.AcceptsReal = limit.Accepts, key.Message = limit.Message;
            }
        }
        const double* month = m_o.LinkeTurbidity.data();
        if (&field >= month && &field < month + m_o.LinkeTurbidity.size()) {
            key.AcceptsReal = LinkeTurbidityAccepted, key.Message = LinkeTurbidityMessage;
        }
    }
    void Bool(const char*, const char*, const bool&, bool, TInPV) {}
    void Path(const char*, const char*, const std::string&, TInPV) {}
    void Date(const char* s, const char* k, const TDateTime&, TInPV p) { Add(s, k, false, p); }
    void Zone(const char* s, const char* k, const std::string&) { ZoneKeys.push_back({s, k}); }
    void Flag(const char*, const char*, const bool&) {}

    std::vector<TNumberKey> Keys;
    std::vector<std::pair<std::string, std::string>> ZoneKeys; // section and key of a time basis by name

private:
    TNumberKey& Add(const char* section, const char* key, bool whole, TInPV inPV) {
        static TNumberKey ignored;
        if (inPV == TInPV::No) {
            return ignored = TNumberKey{};
        }
        Keys.push_back({section, key, whole});
        return Keys.back();
    }
    const TOptions& m_o;
};

// Why value is no value of key; empty when it is one.
std::string ValueFault(const TNumberKey& key, std::string_view value) {
    const char* end = value.data() + value.size();
    if (key.Whole) {
        int32_t v = 0;
        const auto [p, ec] = std::from_chars(value.data() + (value.starts_with('+') ? 1 : 0), end, v);
        if (value.empty() || ec != std::errc() || p != end) {
            return "is no whole number";
        }
        return key.AcceptsWhole && !key.AcceptsWhole(v) ? key.Message : "";
    }
    double v = 0;
    const auto [p, ec] = std::from_chars(value.data() + (value.starts_with('+') ? 1 : 0), end, v);
    if (value.empty() || ec != std::errc() || p != end || !std::isfinite(v)) {
        return "is no number (a decimal point, no comma)";
    }
    return key.AcceptsReal && !key.AcceptsReal(v) ? key.Message : "";
}

const TNumberKey* Find(const std::vector<TNumberKey>& keys, std::string_view section, std::string_view key) {
    for (const TNumberKey& k : keys) {
        if (SameTextIgnoringCase(k.Section, section) && SameTextIgnoringCase(k.Key, key)) {
            return &k;
        }
    }
    return nullptr;
}

// Why value is no time basis when section and key name one; empty when it is one or the key names none.
std::string ZoneFault(const std::vector<std::pair<std::string, std::string>>& zoneKeys, std::string_view section,
                      std::string_view key, std::string_view value) {
    for (const auto& [s, k] : zoneKeys) {
        TTimeBasis basis;
        std::string error;
        if (SameTextIgnoringCase(s, section) && SameTextIgnoringCase(k, key) && !value.empty() &&
            !TimeBasisFromText(value, basis, error)) {
            return error;
        }
    }
    return {};
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Reads the plant file at path (a regular file) into text as UTF-8, UTF-16 of either byte order converted as
// the settings reader does; returns the I/O code why it cannot be read, 0 when it was.
int PlantText(const std::string& path, std::string& text) {
    const TOpenedFile opened = OpenRegularFile(path);
    if (!opened.File) {
        return opened.Code;
    }
    std::string bytes(static_cast<std::size_t>(MaxPlantFileBytes) + 1, '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), opened.File));
    const bool failed = std::ferror(opened.File) != 0;
    std::fclose(opened.File);
    if (failed) {
        return 100;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            std::swap(bytes[i], bytes[i + 1]);
        }
    }
    if (bytes.starts_with("\xFF\xFE")) {
        TUtf16Decoder().Feed(bytes, true, text);
    } else {
        text = std::move(bytes);
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return 0;
}

} // namespace

std::string CheckPlantFile(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > MaxPlantFileBytes) {
        return "The plant file " + path + " is larger than 1 MB: it is no plant file.";
    }
    const TOptions options;
    TKeyCollector collector(options);
    VisitOptionKeys(options, collector);
    std::string text;
    if (const int code = PlantText(path, text); code != 0) {
        return "Cannot read the plant file " + path + ": " + IOErrorString(code);
    }
    std::string section;
    bool plant = false;
    std::string_view rest = text;
    for (std::size_t lineNumber = 1; !rest.empty(); ++lineNumber) {
        // Lines end at LF, CR LF or a lone CR, as the settings reader takes them.
        const std::size_t lineEnd = std::min(rest.find_first_of("\r\n"), rest.size());
        const std::string_view t = Trimmed(rest.substr(0, lineEnd));
        rest.remove_prefix(std::min(lineEnd + (rest.substr(lineEnd).starts_with("\r\n") ? 2 : 1), rest.size()));
        // A section heading ends at its ']': the settings reader passes over the rest of the line, and over a
        // line that opens a heading without closing it.
        if (t.starts_with('[')) {
            const std::size_t close = t.find(']');
            if (close != std::string_view::npos) {
                section = std::string(Trimmed(t.substr(1, close - 1)));
                plant = plant || SameTextIgnoringCase(section, "PV");
            }
            continue;
        }
        const std::size_t equals = t.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view name = Trimmed(t.substr(0, equals));
        if (const std::string e = ZoneFault(collector.ZoneKeys, section, name, Trimmed(t.substr(equals + 1)));
            !e.empty()) {
            return "The plant file " + path + ", line " + std::to_string(lineNumber) + ": \"" + std::string(name) +
                   "\" is refused: " + e;
        }
        const TNumberKey* key = Find(collector.Keys, section, name);
        const std::string fault = key ? ValueFault(*key, Trimmed(t.substr(equals + 1))) : std::string();
        if (!fault.empty()) {
            std::string what = fault.starts_with("is ") ? fault + "." : "is refused: " + fault;
            std::replace(what.begin(), what.end(), '\r', ' '); // the limits' messages are written for boxes
            return "The plant file " + path + ", line " + std::to_string(lineNumber) + ": \"" + key->Key + "\" " + what;
        }
    }
    return plant ? "" : "The plant file " + path + " has no [PV] section: it is no plant file.";
}

} // namespace sunvera
