// Remembered import layouts as numbered keys of one section: Count, NameN, SignatureN, LayoutN.
#include "layoutstore.h"

#include "inifile.h"

#include "My/files.h"
#include "My/layouttext.h"

#include <algorithm>
#include <cstring>

using namespace sunvera;

namespace sunvera {

namespace {

// Keeps a list of layouts as numbered keys in one INI section. The store holds only the path and
// reads the file anew on each call, so changes made elsewhere are seen. Read builds the list,
// Write replaces it whole, and Save is a Read, a change in memory and a Write. The two lookups
// scan what Read returns, and ApplyLayoutText hands a stored text to an import preview.
constexpr const char* Section = "Import layouts";

// Index 0 gives "Name1": the vectors count from 0, the keys in the file from 1.
std::string Key(const char* what, std::size_t n) {
    return what + std::to_string(n + 1);
}

} // namespace

std::vector<TStoredLayout> TLayoutStore::Read() const {
    const TIniFile ini(m_path);
    std::vector<TStoredLayout> layouts;
    // The clamp keeps a damaged Count from running the loop below zero or for billions of rounds.
    const std::int32_t count = std::clamp(ini.ReadInteger(Section, "Count", 0), 0, 10000);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        TStoredLayout l;
        l.Name = ini.ReadString(Section, Key("Name", i).c_str(), "");
        l.Signature = ini.ReadString(Section, Key("Signature", i).c_str(), "");
        l.Text = ini.ReadString(Section, Key("Layout", i).c_str(), "");
        // An entry without a name or text is skipped, which also drops the numbers Write has
        // blanked; an empty signature is allowed.
        if (!l.Name.empty() && !l.Text.empty()) {
            layouts.push_back(std::move(l));
        }
    }
    return layouts;
}

std::string TLayoutStore::Write(const std::vector<TStoredLayout>& layouts) const {
    TIniFile ini(m_path);
    // Must be read before the next line overwrites Count, as it tells how many old entries may
    // need blanking.
    const auto old = static_cast<std::size_t>(std::max(ini.ReadInteger(Section, "Count", 0), 0));
    ini.WriteInteger(Section, "Count", static_cast<std::int32_t>(layouts.size()));
    // Runs over the longer of both lists: with 5 old and 3 new layouts, numbers 4 and 5 are set to
    // empty texts, so no stale entry stays behind.
    for (std::size_t i = 0; i < std::max(old, layouts.size()); ++i) {
        const bool used = i < layouts.size();
        ini.WriteString(Section, Key("Name", i).c_str(), used ? layouts[i].Name : "");
        ini.WriteString(Section, Key("Signature", i).c_str(), used ? layouts[i].Signature : "");
        ini.WriteString(Section, Key("Layout", i).c_str(), used ? layouts[i].Text : "");
    }
    const int error = ini.UpdateFile();
    return error == 0 ? std::string() : "The layouts cannot be written to " + m_path + ": " + std::strerror(error);
}

std::string TLayoutStore::Save(const TStoredLayout& layout) const {
    std::vector<TStoredLayout> layouts = Read();
    // Name and signature are matched separately, so one save can remove two entries: one with the
    // same name and another with the same signature. The new layout goes to the end.
    std::erase_if(layouts,
                  [&](const TStoredLayout& l) { return l.Name == layout.Name || l.Signature == layout.Signature; });
    layouts.push_back(layout);
    return Write(layouts);
}

std::optional<TStoredLayout> TLayoutStore::FindBySignature(const std::string& signature) const {
    for (TStoredLayout& l : Read()) {
        if (l.Signature == signature) {
            // Moving out is fine because the list is a temporary of this call, kept alive until
            // the loop ends.
            return std::move(l);
        }
    }
    return std::nullopt;
}

std::optional<TStoredLayout> TLayoutStore::FindByName(const std::string& name) const {
    for (TStoredLayout& l : Read()) {
        if (l.Name == name) {
            return std::move(l);
        }
    }
    return std::nullopt;
}

std::string SettingsFileName() {
    return NoFileName(ProgramPath()) + "PV.ini";
}

std::string ApplyLayoutText(const std::string& text, TImportPreview& preview) {
    const TLayoutText read = LayoutFromText(text);
    if (!read.OK) {
        // Returns before preview is touched, so a text that cannot be read leaves the choices as
        // they were.
        return read.Error;
    }
    preview.Take(read.Choices);
    return {};
}

} // namespace sunvera
