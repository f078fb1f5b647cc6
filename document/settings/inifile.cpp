// The INI file over SimpleIni, with locale-free number formats and a write that replaces the file
// only once the new contents are safely on disk.
#include "inifile.h"

#include "My/analysis.h"
#include "My/files.h"
#include "My/format.h"
#include "My/text.h"

#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

using namespace sunvera;

namespace sunvera {

struct TIniFile::TData {
    CSimpleIniA Ini{true, false, false};
};

namespace {

std::string WithoutLineBreaks(std::string s) {
    for (char& c : s) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return s;
}

int LastError(int fallback) {
    return errno != 0 ? errno : fallback;
}

// Reads the whole file into text; returns 0 or the system's error number.
int ReadWholeFile(const std::string& name, std::string& text) {
    errno = 0;
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr) {
        return LastError(EIO);
    }
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) {
        text.append(buffer, n);
    }
    const int error = std::ferror(f) != 0 ? LastError(EIO) : 0;
    std::fclose(f);
    return error;
}

// Brings the bytes of a settings file into the form the INI parser reads: UTF-16 text with byte-order
// mark (either byte order) is converted to UTF-8, and a NUL byte ends its line instead of the text.
void NormalizeSettingsText(std::string& text) {
    if (text.size() >= 2 && text[0] == '\xFE' && text[1] == '\xFF') {
        for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
            std::swap(text[i], text[i + 1]);
        }
    }
    if (text.size() >= 2 && text[0] == '\xFF' && text[1] == '\xFE') {
        text = Utf16LEToUtf8(text);
    }
    std::replace(text.begin(), text.end(), '\0', '\n');
}

// Writes text to a new file beside target and returns its name, or sets error.
std::string WriteTemporary(const std::string& target, const std::string& text, int& error) {
    std::string name;
    std::FILE* f = CreateTemporaryBeside(target, name, error);
    if (f == nullptr) {
        return {};
    }
    errno = 0;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
#if defined(__unix__) || defined(__APPLE__)
    ok = ok && ::fsync(fileno(f)) == 0;
#endif
    error = ok ? 0 : LastError(EIO);
    errno = 0;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = LastError(EIO);
    }
    if (!ok) {
        std::remove(name.c_str());
        return {};
    }
    return name;
}

} // namespace

bool StrToInt32(std::string_view text, int32_t& value) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    value = v;
    return true;
}

TIniFile::TIniFile(std::string fileName) : m_data(std::make_unique<TData>()), m_fileName(std::move(fileName)) {
    m_data->Ini.SetSpaces(false);
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(m_fileName, ec);
    if (!std::filesystem::exists(status)) {
        return;
    }
    std::string text;
    // A settings or plant file holds keys, a few kB up to the remembered layouts: a larger one is no such file
    // and is not read (nor ever replaced), so that it cannot take the memory.
    constexpr std::uintmax_t maxBytes = std::uintmax_t{8} << 20;
    const std::uintmax_t size =
        std::filesystem::is_regular_file(status) ? std::filesystem::file_size(m_fileName, ec) : 0;
    if (!ec && size > maxBytes) {
        m_readError = EFBIG;
    } else {
        m_readError = std::filesystem::is_regular_file(status) ? ReadWholeFile(m_fileName, text) : EISDIR;
    }
    NormalizeSettingsText(text);
    if (m_readError == 0 && m_data->Ini.LoadData(text) < 0) {
        m_readError = ENOMEM;
    }
    if (m_readError != 0) {
        m_data->Ini.Reset();
    }
}

TIniFile::~TIniFile() = default;

std::string TIniFile::ReadString(const char* section, const char* key, const std::string& def) const {
    const char* value = m_data->Ini.GetValue(section, key, nullptr);
    return value != nullptr ? std::string(value) : def;
}

int32_t TIniFile::ReadInteger(const char* section, const char* key, int32_t def) const {
    const char* text = m_data->Ini.GetValue(section, key, nullptr);
    int32_t value = def;
    return text != nullptr && StrToInt32(text, value) ? value : def;
}

double TIniFile::ReadFloat(const char* section, const char* key, double def) const {
    double value = def;
    const char* text = m_data->Ini.GetValue(section, key, nullptr);
    return text != nullptr && ParsePointReal(text, value) ? value : def;
}

bool TIniFile::ReadBool(const char* section, const char* key, bool def) const {
    const char* value = m_data->Ini.GetValue(section, key, nullptr);
    if (value == nullptr || *value == '\0') {
        return def;
    }
    return value[0] == '1';
}

void TIniFile::WriteString(const char* section, const char* key, const std::string& value) {
    m_data->Ini.SetValue(section, key, WithoutLineBreaks(value).c_str());
}

void TIniFile::WriteInteger(const char* section, const char* key, int32_t value) {
    m_data->Ini.SetValue(section, key, std::to_string(value).c_str());
}

void TIniFile::WriteFloat(const char* section, const char* key, double value) {
    m_data->Ini.SetValue(section, key, FormatGeneral(value, 15, InvariantFormatSettings()).c_str());
}

void TIniFile::WriteBool(const char* section, const char* key, bool value) {
    m_data->Ini.SetValue(section, key, value ? "1" : "0");
}

void TIniFile::DeleteKey(const char* section, const char* key) {
    m_data->Ini.Delete(section, key);
}

bool TIniFile::ReadOnly() const {
    std::error_code ec;
    const auto status = std::filesystem::status(m_fileName, ec);
    return std::filesystem::is_regular_file(status) &&
           (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

int TIniFile::UpdateFile() const {
    if (m_readError != 0) {
        return m_readError;
    }
    if (ReadOnly()) {
        return EACCES;
    }
    std::string text;
    if (m_data->Ini.Save(text, false) < 0) {
        return ENOMEM;
    }
    int error = 0;
    const std::string temporary = WriteTemporary(m_fileName, text, error);
    if (temporary.empty()) {
        return error != 0 ? error : EIO;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, m_fileName, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return ec.value() != 0 ? ec.value() : EIO;
    }
    return 0;
}

} // namespace sunvera
