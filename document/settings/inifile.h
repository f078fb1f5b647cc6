// An INI settings file held in memory: typed reads with defaults, and writes that keep every
// section and key the program does not know.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sunvera {

class TIniFile {
public:
    // Reads FileName when it exists; a missing or unreadable file, or one larger than 8 MB (EFBIG), gives an
    // empty one. UTF-16 text with byte-order mark is read converted, and a NUL byte ends its line.
    explicit TIniFile(std::string fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::string& FileName() const { return m_fileName; }
    // The system's error number when the file existed but could not be read, otherwise 0.
    int ReadError() const { return m_readError; }

    // Reads return the default for a missing key or a value of the wrong form.
    std::string ReadString(const char* section, const char* key, const std::string& def) const;
    // A whole number with optional sign that fits 32 bits.
    int32_t ReadInteger(const char* section, const char* key, int32_t def) const;
    // A finite number with a decimal point; a comma, inf or nan read as the default.
    double ReadFloat(const char* section, const char* key, double def) const;
    // True when the value begins with "1", false for any other non-empty value.
    bool ReadBool(const char* section, const char* key, bool def) const;

    // Line breaks in a text are written as blanks, so that a value never starts a new key.
    void WriteString(const char* section, const char* key, const std::string& value);
    void WriteInteger(const char* section, const char* key, int32_t value);
    // General format, up to 15 significant digits, always a decimal point.
    void WriteFloat(const char* section, const char* key, double value);
    void WriteBool(const char* section, const char* key, bool value);
    // Removes the key when it is there.
    void DeleteKey(const char* section, const char* key);

    // True when the file exists and its owner may not write it: it is then never replaced.
    bool ReadOnly() const;
    // Writes the whole file to a temporary file beside it and renames that into place, so the
    // old file stays whole when writing fails. Returns 0 or the system's error number; a file that
    // could not be read is never replaced (its read error is returned), nor a read-only one (EACCES).
    int UpdateFile() const;

private:
    struct TData;
    std::unique_ptr<TData> m_data;
    std::string m_fileName;
    int m_readError = 0;
};

// Reads a plain decimal whole number with optional sign that fits 32 bits; false (value unchanged)
// for anything else, blanks included.
bool StrToInt32(std::string_view text, int32_t& value);

} // namespace sunvera
