// Zip parts streamed through expat.
#include "My/workbook_zip.h"

#include <expat.h>
#include <zip.h>

#include <algorithm>

namespace sunvera {

// Finds parts in a zip held in memory and feeds their XML through expat to a handler. Parse checks
// encryption and declared size first, then passes inflated blocks to expat, whose callbacks reach
// the handler through a small struct given as user data. A handler that fails stops the parser,
// and Parse returns the handler's code. Path resolution turns relationship targets into the part
// names that the lookup expects.
std::string_view LocalName(const char* name) {
    const std::string_view n(name);
    const std::size_t mark = n.rfind('\x01');
    return mark == std::string_view::npos ? n : n.substr(mark + 1);
}

const char* Attribute(const char** attributes, std::string_view name) {
    for (const char** a = attributes; a[0] != nullptr; a += 2) {
        // Attributes that differ only in their prefix look alike here, and the first one wins.
        if (LocalName(a[0]) == name) {
            return a[1];
        }
    }
    return nullptr;
}

TZipArchive::TZipArchive(std::string_view bytes) : m_bytes(bytes.size()) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads it in place and does not free it, so
    // it must stay valid as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) {
        m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!m_zip) {
            // An opened archive owns its source; only after a failed open must it be freed here.
            zip_source_free(source);
        }
    }
    zip_error_fini(&error);
    if (!m_zip) {
        m_code = IOWorkbookDamaged;
    } else if (zip_get_num_entries(m_zip, 0) > WorkbookLimits().MaxEntries) {
        m_code = IOWorkbookTooLarge;
    }
}

TZipArchive::~TZipArchive() {
    if (m_zip) {
        // Closes without writing anything back and also releases the source.
        zip_discard(m_zip);
    }
}

std::int64_t TZipArchive::Index(const std::string& part) const {
    if (!m_zip || part.empty()) {
        return -1;
    }
    // The exact name goes first, so that of two parts differing only in case the right one is
    // found. The second search helps with files whose relationships spell a name in another case.
    const zip_int64_t exact = zip_name_locate(m_zip, part.c_str(), 0);
    return exact >= 0 ? exact : zip_name_locate(m_zip, part.c_str(), ZIP_FL_NOCASE);
}

bool TZipArchive::Has(const std::string& part) const {
    return Index(part) >= 0;
}

namespace {

// Lives on the stack of Parse, which is long enough because expat calls back only from within
// XML_Parse.
struct TParse {
    TXmlHandler* Handler;
    XML_Parser Parser;
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* p = static_cast<TParse*>(data);
    p->Handler->Start(LocalName(name), attributes);
    if (p->Handler->Failure() != 0) {
        // XML_FALSE makes the stop final, so XML_Parse reports an error and Parse returns the
        // handler's code. Expat may still deliver a callback or two after this, and Fail keeps the
        // first code.
        XML_StopParser(p->Parser, XML_FALSE);
    }
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
    auto* p = static_cast<TParse*>(data);
    p->Handler->End(LocalName(name));
    if (p->Handler->Failure() != 0) {
        XML_StopParser(p->Parser, XML_FALSE);
    }
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto* p = static_cast<TParse*>(data);
    // The text is not zero-terminated, and expat may split one run of text over several calls, so
    // handlers have to append.
    p->Handler->Text(std::string_view(text, static_cast<std::size_t>(length)));
    if (p->Handler->Failure() != 0) {
        XML_StopParser(p->Parser, XML_FALSE);
    }
}

// A workbook part never declares a document type: one that does may define entities to blow up.
void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* p = static_cast<TParse*>(data);
    p->Handler->Fail(IOWorkbookDamaged);
    XML_StopParser(p->Parser, XML_FALSE);
}

struct TParserDeleter {
    void operator()(XML_ParserStruct* p) const { XML_ParserFree(p); }
};
struct TFileDeleter {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

} // namespace

int TZipArchive::Parse(const std::string& part, TXmlHandler& handler) const {
    const std::int64_t index = Index(part);
    if (index < 0) {
        return IOWorkbookDamaged;
    }
    const TWorkbookLimits& limits = WorkbookLimits();
    // The bound grows with the archive but has a floor and a ceiling. As an illustration, with a
    // ratio of 100, a floor of 10 MB and a ceiling of 500 MB, a 1 MB archive allows 100 MB, one of
    // 50 KB the floor of 10 MB and one of 20 MB the ceiling.
    const std::uint64_t limit =
        std::min(limits.MaxPartBytes, std::max(limits.RatioFreeBytes, limits.MaxRatio * m_bytes));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
        return IOWorkbookDamaged;
    }
    // A field of st counts only when its bit in valid is set, hence the double test here and for
    // the size.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
        return IOWorkbookEncrypted;
    }
    if ((st.valid & ZIP_STAT_SIZE) && st.size > limit) {
        return IOWorkbookTooLarge; // refused before a byte is inflated
    }
    const std::unique_ptr<zip_file_t, TFileDeleter> file(zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        return IOWorkbookDamaged;
    }
    // The separator \x01 cannot occur in XML 1.0 text, so the last one in a name always marks
    // where the local name begins. The given encoding overrides the one the document declares.
    const std::unique_ptr<XML_ParserStruct, TParserDeleter> parser(XML_ParserCreateNS("UTF-8", '\x01'));
    if (!parser) {
        return IOWorkbookDamaged;
    }
    TParse p{&handler, parser.get()};
    XML_SetUserData(parser.get(), &p);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
    // The declared size may lie: the bytes inflated are counted as well.
    std::uint64_t total = 0;
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            return IOWorkbookDamaged;
        }
        total += static_cast<std::uint64_t>(got);
        // Checked before the block is parsed, so the handler sees nothing of a block that crosses
        // the limit.
        if (total > limit) {
            return IOWorkbookTooLarge;
        }
        // The empty read at the end is passed on as the final call; only then can expat report a
        // document that breaks off early.
        if (XML_Parse(parser.get(), buffer, static_cast<int>(got), got == 0) != XML_STATUS_OK) {
            return handler.Failure() != 0 ? handler.Failure() : IOWorkbookDamaged;
        }
        if (got == 0) {
            return handler.Failure();
        }
    }
}

std::string ResolvePart(const std::string& source, std::string_view target) {
    std::string path;
    if (!target.starts_with('/')) {
        const std::size_t slash = source.rfind('/');
        path = slash == std::string::npos ? std::string() : source.substr(0, slash + 1);
    }
    path.append(target.starts_with('/') ? target.substr(1) : target);
    // "a/b/../c" is "a/c"; "./" is left out.
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <= a path ending in '/' gives one last empty piece, which is dropped below. The loop
    // ends because start moves past the size.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        end = end == std::string::npos ? path.size() : end;
        const std::string piece = path.substr(start, end - start);
        if (piece == "..") {
            // A ".." above the root is ignored: "../../a.xml" seen from "xl/workbook.xml" gives
            // "a.xml".
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& piece : parts) {
        resolved += (resolved.empty() ? "" : "/") + piece;
    }
    return resolved;
}

} // namespace sunvera
