// The parts of an .xlsx: a zip read from memory (libzip) whose XML parts are streamed through expat,
// never unpacked whole, within the bounds of TWorkbookLimits.
#pragma once

#include "My/workbook.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct zip;

namespace sunvera {

// Receives the elements of one XML part by their local names (a prefix such as "x:" and the
// namespace left out) and may end the parse with an I/O code.
class TXmlHandler {
public:
    virtual ~TXmlHandler() = default;
    // attributes: local name and value pairs, ended by a null name (as expat gives them).
    virtual void Start(std::string_view name, const char** attributes) = 0;
    virtual void End(std::string_view name) = 0;
    virtual void Text(std::string_view text) = 0;
    // The code that ended the parse; 0 while none did.
    int Failure() const { return m_failure; }
    void Fail(int code) {
        if (m_failure == 0) {
            m_failure = code;
        }
    }

private:
    int m_failure = 0;
};

// The local name of an expat name "namespace\x01local", or the name itself.
std::string_view LocalName(const char* name);
// The value of attribute local name of attributes, or null.
const char* Attribute(const char** attributes, std::string_view name);

// A zip archive held in memory.
class TZipArchive {
public:
    explicit TZipArchive(std::string_view bytes);
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;
    // 0 when the archive could be opened, else the I/O code.
    int Code() const { return m_code; }
    bool Has(const std::string& part) const;
    // Streams part through an XML parser into handler; the I/O code when the part is missing, too
    // large, encrypted or no well-formed XML (a document type declaration is refused).
    int Parse(const std::string& part, TXmlHandler& handler) const;

private:
    std::int64_t Index(const std::string& part) const;
    zip* m_zip = nullptr;
    int m_code = 0;
    std::uint64_t m_bytes = 0; // size of the archive
};

// The part a relationship's target names, seen from the folder of source ("xl/workbook.xml" and
// "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml"; a target starting with '/' is absolute).
std::string ResolvePart(const std::string& source, std::string_view target);

} // namespace sunvera
