// The file in memory as lines, the quote-aware field splitter and the readers of value fields.
#include "My/tablelayout.h"

#include "My/datalines.h"
#include "My/files.h"
#include "My/meterrows.h"
#include "My/text.h"
#include "My/utf16.h"
#include "My/workbook.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace sunvera {

namespace {

// Memory for the bytes of a file. A large file gets a mapping of its own that the kernel may back
// with 2 MB pages: a year of one-minute lines (15 MB) then costs a handful of page faults instead
// of some 3700, each of which takes microseconds. Mapped is the size of such a mapping, else 0.
struct TBytesDeleter {
    std::size_t Mapped = 0;
    void operator()(char* p) const {
#ifdef __linux__
        if (Mapped != 0) {
            ::munmap(p, Mapped);
            return;
        }
#endif
        delete[] p;
    }
};
using TBytes = std::unique_ptr<char[], TBytesDeleter>;

constexpr std::size_t LargePage = std::size_t{2} << 20;

TBytes NewBytes(std::size_t size) {
#ifdef __linux__
    if (size >= 4 * LargePage) {
        // A mapping one large page longer than needed, cut to the aligned part: only aligned 2 MB
        // ranges can be large pages.
        const std::size_t mapped = (size + LargePage - 1) / LargePage * LargePage;
        void* raw = ::mmap(nullptr, mapped + LargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw != MAP_FAILED) {
            const auto address = reinterpret_cast<std::uintptr_t>(raw);
            const std::uintptr_t aligned = (address + LargePage - 1) & ~(LargePage - 1);
            const std::size_t head = aligned - address;
            char* const start = static_cast<char*>(raw) + head;
            if (head != 0) {
                ::munmap(raw, head);
            }
            if (LargePage - head != 0) {
                ::munmap(start + mapped, LargePage - head);
            }
            ::madvise(start, mapped, MADV_HUGEPAGE);
            return TBytes(start, TBytesDeleter{mapped});
        }
    }
#endif
    return TBytes(new char[size]);
}

bool DiskState(const std::string& path, std::uintmax_t& size, std::filesystem::file_time_type& changed) {
    std::error_code ec;
    size = std::filesystem::file_size(path, ec);
    if (!ec) {
        changed = std::filesystem::last_write_time(path, ec);
    }
    return !ec;
}

} // namespace

std::shared_ptr<const TFileLines> TLentLines::Shared(const std::string& path) const {
    std::shared_ptr<const TFileLines> lent = m_file.lock();
    std::uintmax_t size = 0;
    std::filesystem::file_time_type changed;
    if (!lent || lent->Lines.empty() || m_path != path || !DiskState(path, size, changed) ||
        size != lent->DiskSize || changed != lent->DiskChanged) {
        return nullptr;
    }
    return lent;
}

void TLentLines::Lend(const std::string& path, const std::shared_ptr<const TFileLines>& file) {
    *this = TLentLines{};
    if (!file || file->Lines.empty()) {
        return;
    }
    // A UTF-16 file is read as its conversion only where that is asked for: never lent.
    std::FILE* f = OpenRegularFile(path).File;
    if (!f) {
        return;
    }
    char head[2] = {0, 0};
    const std::size_t got = std::fread(head, 1, 2, f);
    std::fclose(f);
    if (got == 2 && head[0] == '\xFF' && head[1] == '\xFE') {
        return;
    }
    m_path = path;
    m_file = file;
}

namespace {

// Blocks in which a file is read, so that a line beyond the limit is seen after one block more than it.
constexpr std::size_t ReadBlockBytes = std::size_t{8} << 20;

// Where the line going on at the end of bytes[0, size) started, scanning on from scanned (moved to size);
// false when a line ended or still going on is longer than maxLine bytes. A line that starts and ends inside
// the new bytes is no longer than they are: when they are within the bound, only the first and the last line
// end among them are looked for.
bool LinesWithin(const char* bytes, std::size_t size, std::size_t maxLine, std::size_t& scanned,
                 std::size_t& lineStart) {
    const bool newWithinBound = size - scanned <= maxLine;
    while (scanned < size) {
        const void* end = std::memchr(bytes + scanned, '\n', size - scanned);
        const std::size_t stop = end ? static_cast<std::size_t>(static_cast<const char*>(end) - bytes) : size;
        // A file of CR-only line ends has its lines between the CRs.
        while (stop - lineStart > maxLine) {
            const void* cr = std::memchr(bytes + lineStart, '\r', maxLine + 1);
            if (!cr) {
                return false;
            }
            lineStart = static_cast<std::size_t>(static_cast<const char*>(cr) - bytes) + 1;
        }
        scanned = end ? stop + 1 : size;
        lineStart = end ? stop + 1 : lineStart;
        if (end && newWithinBound) {
            for (std::size_t i = size; i > scanned; --i) {
                if (bytes[i - 1] == '\n') {
                    lineStart = i;
                    break;
                }
            }
            scanned = size;
        }
    }
    return true;
}

// Reads f whole into bytes (its expected size known or 0) in blocks, into memory that is not filled first;
// a file that grew meanwhile is read on. Ends at once with IOLineTooLong when a line grows beyond the limit,
// so that a file of gigabytes without line break costs a block or two of memory. A UTF-16 file's lines are
// judged after the conversion (their length in UTF-8 differs), a workbook's in the sheet read.
TIOStatus ReadBounded(std::FILE* f, std::size_t expected, TBytes& bytes, std::size_t& size) {
    // Room for the whole file at once up to a gigabyte (reserved, not yet used); a larger or growing one
    // gets more as it comes, so that a huge sparse file is refused for its first line, not for its size.
    constexpr std::size_t firstCapacityLimit = std::size_t{1} << 30;
    std::size_t capacity = expected == 0 ? std::size_t{1} << 20 : std::min(expected + 1, firstCapacityLimit);
    bytes = NewBytes(capacity);
    size = 0;
    std::size_t scanned = 0;
    std::size_t lineStart = 0;
    const std::size_t maxLine = TextLimits().MaxLineBytes;
    for (;;) {
        const std::size_t got = std::fread(bytes.get() + size, 1, std::min(capacity - size, ReadBlockBytes), f);
        size += got;
        const bool utf16 = size >= 2 && UTF16InMemory() &&
                           ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
        const bool workbook = WorkbookKindOf(std::string_view(bytes.get(), size)) != TWorkbookKind::None;
        if (!utf16 && !workbook && !LinesWithin(bytes.get(), size, maxLine, scanned, lineStart)) {
            return {IOLineTooLong};
        }
        if (got == 0 || std::ferror(f)) {
            break;
        }
        if (size == capacity) {
            TBytes bigger = NewBytes(capacity * 2);
            std::memcpy(bigger.get(), bytes.get(), size);
            bytes = std::move(bigger);
            capacity *= 2;
        }
    }
    return std::ferror(f) ? TIOStatus{IOCodeFromErrno(errno, 100)} : TIOStatus{};
}

} // namespace

TSharedFileLines ReadSharedFileLines(const std::string& path, const TLentLines* lent) {
    if (lent) {
        if (std::shared_ptr<const TFileLines> shared = lent->Shared(path)) {
            return {shared, 0};
        }
    }
    auto file = std::make_shared<TFileLines>();
    if (const TIOStatus read = ReadFileLines(path, *file); !read) {
        return {nullptr, read.Code};
    }
    return {file, 0};
}

namespace {

// The bytes of a workbook replaced by the lines of its chosen sheet; a file that is no workbook stays.
TIOStatus TakeSheetText(const std::string& path, TFileLines& file, TBytes& bytes, std::size_t& size) {
    if (WorkbookKindOf(std::string_view(bytes.get(), size)) == TWorkbookKind::None) {
        return {};
    }
    TSheetText sheet = ReadWorkbookSheet(path, std::string_view(bytes.get(), size), ChosenSheet(path));
    if (sheet.Code != 0) {
        return {sheet.Code};
    }
    file.Sheet = sheet.Sheets[static_cast<std::size_t>(sheet.Sheet)];
    file.Sheets = std::move(sheet.Sheets);
    size = sheet.Text.size();
    bytes = NewBytes(size + 1);
    std::memcpy(bytes.get(), sheet.Text.data(), size);
    return {};
}

// The bytes of path, a UTF-16 file as its UTF-8 conversion (when read in memory), a workbook as
// the lines of its chosen sheet.
TIOStatus ReadText(const std::string& path, TFileLines& file, TBytes& bytes, std::size_t& size) {
    // Only a regular file: a pipe or a device would be read for ever.
    const TOpenedFile opened = OpenRegularFile(path);
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(opened.File, &std::fclose);
    if (!f) {
        return {opened.Code};
    }
    std::error_code ec;
    const auto expected = std::filesystem::file_size(path, ec);
    if (const TIOStatus read = ReadBounded(f.get(), ec ? 0 : static_cast<std::size_t>(expected), bytes, size); !read) {
        return read;
    }
    const std::string_view mark(bytes.get(), std::min<std::size_t>(size, 4));
    if (mark == std::string_view("\xFF\xFE\0\0", 4) || mark == std::string_view("\0\0\xFE\xFF", 4)) {
        return {IOUtf32};
    }
    if (UTF16InMemory() && mark.starts_with("\xFE\xFF")) {
        // UTF-16 big-endian: its byte pairs swapped, it is the little-endian text read below.
        for (std::size_t i = 0; i + 1 < size; i += 2) {
            std::swap(bytes[i], bytes[i + 1]);
        }
    }
    if (const TIOStatus sheet = TakeSheetText(path, file, bytes, size); !sheet) {
        return sheet;
    }
    if (UTF16InMemory() && size >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        // A UTF-16 little-endian file read as its UTF-8 conversion, without a copy on disk.
        std::string utf8;
        TUtf16Decoder().Feed(std::string_view(bytes.get(), size), true, utf8);
        size = utf8.size();
        bytes = NewBytes(size + 1);
        std::memcpy(bytes.get(), utf8.data(), size);
    }
    return {};
}

// Splits the text of file.Bytes (size bytes) into its lines, within the reader's limits.
TIOStatus SplitLines(TFileLines& file, std::size_t size) {
    std::string_view rest(file.Bytes.get(), size);
    if (rest.starts_with("\xEF\xBB\xBF")) {
        rest.remove_prefix(3);
    }
    // Lines end at LF (one CR before it removed); a file without any LF but with CRs has CR-only line ends.
    const bool crOnly = !std::memchr(rest.data(), '\n', rest.size()) && std::memchr(rest.data(), '\r', rest.size());
    const char lineEnd = crOnly ? '\r' : '\n';
    const TTextLimits& limits = TextLimits();
    file.Lines.reserve(std::min<std::size_t>(size / 24 + 1, static_cast<std::size_t>(limits.MaxLines)));
    while (!rest.empty()) {
        if (static_cast<std::int64_t>(file.Lines.size()) >= limits.MaxLines) {
            file.Lines.clear();
            return {IOTooManyLines};
        }
        const void* end = std::memchr(rest.data(), lineEnd, rest.size());
        std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - rest.data()) : rest.size();
        if (length > limits.MaxLineBytes) {
            file.Lines.clear();
            return {IOLineTooLong};
        }
        std::string_view line = rest.substr(0, length);
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        file.Lines.push_back(line);
        rest.remove_prefix(end ? length + 1 : length);
    }
    return {};
}

} // namespace

TIOStatus ReadFileLines(const std::string& path, TFileLines& file) {
    file.Bytes.reset();
    file.Lines.clear();
    file.Sheets.clear();
    file.Notes.clear();
    file.SourceLines.clear();
    file.Sheet.clear();
    if (!DiskState(path, file.DiskSize, file.DiskChanged)) {
        file.DiskSize = 0; // a later check cannot match a file whose state was not read
        file.DiskChanged = {};
    }
    TBytes bytes;
    std::size_t size = 0;
    if (const TIOStatus read = ReadText(path, file, bytes, size); !read) {
        return read;
    }
    file.Bytes = std::move(bytes);
    if (const TIOStatus split = SplitLines(file, size); !split) {
        return split;
    }
    ConvertMeterRows(file);
    return {};
}

TSaidFileLines ReadFileLinesSaying(const std::string& path, TFeedback& feedback, const TLentLines* lent) {
    TSaidFileLines r;
    {
        // Opened once on its own, so that a missing or locked file is named as one that cannot be opened.
        TTextReader probe;
        if (!probe.Open(path)) {
            IOError(feedback, "Open " + path, probe.IOCode());
            return r;
        }
    }
    r.Opened = true;
    TSharedFileLines shared = ReadSharedFileLines(path, lent);
    if (!shared.File) {
        IOError(feedback, "Reading file\r\r" + path, shared.Code);
        return r;
    }
    r.File = std::move(shared.File);
    return r;
}

bool TTableSplitter::Next(std::string_view& field) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t i = 0;
    while (i < m_rest.size() && isBlank(m_rest[i]) && !(m_rest[i] == m_separator && !m_blankRuns)) {
        ++i;
    }
    m_rest.remove_prefix(i);
    if (m_rest.empty()) {
        return false;
    }
    auto isSeparator = [&](char c) { return m_blankRuns ? isBlank(c) : c == m_separator; };
    if (m_rest[0] == '"') {
        const std::size_t close = m_rest.find('"', 1);
        if (close != std::string_view::npos) {
            field = m_rest.substr(1, close - 1);
            std::size_t j = close + 1;
            while (j < m_rest.size() && !isSeparator(m_rest[j])) {
                ++j;
            }
            m_rest.remove_prefix(j < m_rest.size() ? j + 1 : j);
            return true;
        }
    }
    std::size_t stop = 0;
    while (stop < m_rest.size() && !isSeparator(m_rest[stop])) {
        ++stop;
    }
    field = m_rest.substr(0, stop);
    while (!field.empty() && isBlank(field.back())) {
        field.remove_suffix(1);
    }
    m_rest.remove_prefix(stop < m_rest.size() ? stop + 1 : stop);
    return true;
}

bool IsMissingWord(std::string_view field) {
    // Besides the words for "no number", the status words loggers and portals write instead of a
    // value while a device is off or failing.
    static constexpr std::string_view Words[] = {
        "",           "nan",           "na",          "n/a",     "n.a.",    "--",       "---",
        "-",          "null",          "none",        "#n/a",    "#value!", "#div/0!",  "#ref!",
        "#num!",      "missing",       "nv",          "n.v.",    "offline", "off-line", "error",
        "err",        "fault",         "failure",     "invalid", "no data", "nodata",   "timeout",
        "comm error", "not available", "unavailable", "standby", "?"};
    char lower[24];
    if (field.size() >= sizeof lower) {
        return false;
    }
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        lower[i] = AsciiLower(c);
    }
    const std::string_view word(lower, field.size());
    for (const std::string_view w : Words) {
        if (word == w) {
            return true;
        }
    }
    return false;
}

bool ReadNumberField(std::string_view field, double& value) {
    if (ReadPlainDecimal(field, value)) {
        return true;
    }
    if (field.empty() || field.size() > 40) {
        return false;
    }
    // Exponents, a leading '+' and the decimal comma: the general reader on a copy with '.' for ','.
    char buffer[48];
    field.copy(buffer, field.size());
    std::replace(buffer, buffer + field.size(), ',', '.');
    return ParsePointReal(std::string_view(buffer, field.size()), value);
}

TDateOrder DecideDateOrder(const std::vector<TDateTriple>& dates) {
    const TDateOrder orders[] = {TDateOrder::DMY, TDateOrder::MDY, TDateOrder::YMD};
    // Dotted dates are day-first (or year-first) wherever they are written.
    bool fits[3] = {true, true, true};
    for (const TDateTriple& t : dates) {
        fits[1] = fits[1] && t.Separator != '.';
        for (int k = 0; k < 3; ++k) {
            std::int32_t y = 0, m = 0, d = 0;
            fits[k] = fits[k] && ResolveDate(t, orders[k], y, m, d);
        }
    }
    // The day is the number that changes most often from one date to the next.
    int changes[3] = {0, 0, 0};
    for (std::size_t i = 1; i < dates.size(); ++i) {
        const TDateTriple& a = dates[i - 1];
        const TDateTriple& b = dates[i];
        changes[0] += a.A != b.A;
        changes[1] += a.B != b.B;
        changes[2] += a.C != b.C;
    }
    // DMY has the day first, MDY second, YMD last.
    int fitting = 0;
    int best = -1;
    bool tie = false;
    for (int k = 0; k < 3; ++k) {
        if (!fits[k]) {
            continue;
        }
        ++fitting;
        if (best < 0 || changes[k] > changes[best]) {
            best = k;
            tie = false;
        } else if (changes[k] == changes[best]) {
            tie = true;
        }
    }
    if (fitting == 1) {
        return orders[best];
    }
    if (fitting == 0 || tie || changes[best] == 0) {
        return TDateOrder::Unknown;
    }
    return orders[best];
}

} // namespace sunvera
