// Legacy .xls workbooks read by sunvera-xls beside the program, in a process of its own: a reader
// that fails on a damaged file (FreeXL 1.0.6 overruns a stack buffer on some) ends that process
// only, and the import says the workbook cannot be read. Its output is taken within the bounds.
#include "My/workbook.h"

#include "My/files.h"

#include <charconv>
#include <chrono>
#include <string_view>

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace sunvera {

namespace {

// The sheets a run of sunvera-xls handed over.
class TXlsSheets : public TWorkbook {
public:
    int Code() const override { return m_code; }
    const std::vector<std::string>& Sheets() const override { return m_names; }
    int ReadSheet(std::int32_t index, std::string& text) override {
        text.clear();
        if (m_code != 0 || index < 0 || static_cast<std::size_t>(index) >= m_texts.size()) {
            return m_code != 0 ? m_code : IOWorkbookNoSheet;
        }
        text = m_texts[static_cast<std::size_t>(index)];
        return m_codes[static_cast<std::size_t>(index)];
    }
    // Takes the output of sunvera-xls; false when it is not complete.
    bool Take(std::string_view out);
    void Fail(int code) { m_code = code; }

private:
    int m_code = 0;
    std::vector<std::string> m_names, m_texts;
    std::vector<int> m_codes;
};

// Takes the text up to the next line feed off out.
bool TakeLine(std::string_view& out, std::string_view& line) {
    const std::size_t end = out.find('\n');
    if (end == std::string_view::npos) {
        return false;
    }
    line = out.substr(0, end);
    out.remove_prefix(end + 1);
    return true;
}

template <typename T> bool TakeNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool TXlsSheets::Take(std::string_view out) {
    std::string_view line;
    std::size_t count = 0;
    if (!TakeLine(out, line) || line != "sunvera-xls 1" || !TakeLine(out, line) || !TakeNumber(line, m_code) ||
        !TakeLine(out, line) || !TakeNumber(line, count) || count > 65536) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!TakeLine(out, line)) {
            return false;
        }
        m_names.emplace_back(line);
    }
    for (std::size_t i = 0; i < count; ++i) {
        int code = 0;
        std::size_t length = 0;
        const std::size_t blank = out.find(' ');
        if (!TakeLine(out, line) || blank > line.size() || !TakeNumber(line.substr(0, blank), code) ||
            !TakeNumber(line.substr(blank + 1), length) || length > out.size()) {
            return false;
        }
        m_codes.push_back(code);
        m_texts.emplace_back(out.substr(0, length));
        out.remove_prefix(length);
    }
    m_code = m_code == 0 && m_names.empty() ? IOWorkbookNoSheet : m_code;
    return out.empty();
}

#ifndef _WIN32
// Runs program with arguments and collects its standard output up to maxBytes within seconds; false
// when it could not be started, failed, ended by a signal or went beyond a bound (then killed).
int RunCollecting(const std::vector<std::string>& arguments, std::uint64_t maxBytes, int seconds, std::string& out) {
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        return IOCodeFromErrno(errno, 100);
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        return IOWorkbookDamaged;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int code = 0;
    char buffer[1 << 16];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{pipe[0], POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        const ssize_t got = ready > 0 ? ::read(pipe[0], buffer, sizeof buffer) : -1;
        if (got == 0) {
            break;
        }
        if (got < 0 || out.size() + static_cast<std::size_t>(got) > maxBytes) {
            code = got < 0 ? IOWorkbookDamaged : IOWorkbookTooLarge; // too slow, or too much
            ::kill(pid, SIGKILL);
            break;
        }
        out.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return code != 0 ? code : WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : IOWorkbookDamaged;
}
#endif

} // namespace

std::unique_ptr<TWorkbook> OpenXls(const std::string& path) {
    auto book = std::make_unique<TXlsSheets>();
#ifdef _WIN32
    (void)path;
    book->Fail(IOWorkbookDamaged);
#else
    const TWorkbookLimits& l = WorkbookLimits();
    const std::vector<std::string> arguments = {ProgramFolder() + "sunvera-xls",
                                                path,
                                                "--max-text",
                                                std::to_string(l.MaxTextBytes),
                                                "--max-rows",
                                                std::to_string(l.MaxRows),
                                                "--max-columns",
                                                std::to_string(l.MaxColumns),
                                                "--max-cell",
                                                std::to_string(l.MaxCellBytes),
                                                "--max-file",
                                                std::to_string(l.MaxXlsBytes)};
    std::string out;
    // The sheets' lines, their names and a line per sheet.
    const std::uint64_t most = l.MaxTextBytes + (std::uint64_t{4} << 20);
    if (const int code = RunCollecting(arguments, most, l.MaxXlsSeconds, out); code != 0) {
        book->Fail(code);
    } else if (!book->Take(out)) {
        book->Fail(IOWorkbookDamaged);
    }
#endif
    return book;
}

} // namespace sunvera
