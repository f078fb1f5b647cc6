// A started main window for the tests of the Extras tools, with scripted file dialogs and
// recorded messages.
#pragma once

#include "app_support.h"
#include "recording_messages.h"
#include "umain.h"
#include "window_fixture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// The bytes of a fixture under tests/data/tools.
inline std::string ToolFixture(const std::string& name) {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/tools/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ASCII text as UTF-16 little-endian bytes with a byte-order mark.
inline std::string Utf16LittleEndian(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

class TTools : public TWindowTest {
protected:
    void TearDown() override {
        TFileDialog::SetAnswerer({});
        frm.reset();
    }

    // The next file dialogs choose path (nullopt: cancel); each dialog is kept as it was shown.
    void Choose(std::optional<std::string> path) {
        TFileDialog::SetAnswerer([this, path](TFileDialog& dialog) {
            shown.push_back(dialog);
            if (path) {
                dialog.FileName = *path;
            }
            return path.has_value();
        });
    }

    // Every message as "title: text".
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const TRecordedMessage& m : rec.Messages) {
            texts.push_back(m.Title + ": " + m.Text);
        }
        return texts;
    }

    TRecordingMessages rec;
    std::vector<TFileDialog> shown;
};
