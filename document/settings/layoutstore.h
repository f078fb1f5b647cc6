// The remembered import layouts: named layouts in their own section of the settings file, each
// found by the heading (or line shape) of the files it was confirmed for.
#pragma once

#include "My/importpreview.h"

#include <optional>
#include <string>
#include <vector>

namespace sunvera {

// One remembered layout: its name, the signature of its files (see TImportPreview::Signature) and
// the layout as one line of text (see LayoutToText).
struct TStoredLayout {
    std::string Name;
    std::string Signature;
    std::string Text;
};

// The section "Import layouts" of a settings file; every other section and key of the file is kept.
class TLayoutStore {
public:
    explicit TLayoutStore(std::string iniPath) : m_path(std::move(iniPath)) {}

    // Every layout in the file, in their order; none when the file or section does not exist.
    std::vector<TStoredLayout> Read() const;
    // Replaces the section with layouts; the error text when the file cannot be written, else empty.
    std::string Write(const std::vector<TStoredLayout>& layouts) const;
    // Adds layout, replacing one with the same name or signature; the error text or empty.
    std::string Save(const TStoredLayout& layout) const;
    std::optional<TStoredLayout> FindBySignature(const std::string& signature) const;
    std::optional<TStoredLayout> FindByName(const std::string& name) const;

private:
    std::string m_path;
};

// Takes a layout given as text (see LayoutToText) into preview, as the window, the report and the
// inspector apply a remembered one: empty when taken, else why the text cannot be read (preview
// unchanged). Whether the layout fits the file preview.Problem() tells.
std::string ApplyLayoutText(const std::string& text, sunvera::TImportPreview& preview);

// "PV.ini" in the program folder.
std::string SettingsFileName();

} // namespace sunvera
