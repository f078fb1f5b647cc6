// Writing the result files under temporary names, renaming them into place, and the completion mark.
#include "plenwick/results.h"

#include "My/files.h"
#include "My/safefile.h"
#include "plenwick/parallel.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace plenwick {
namespace {

const char* const ResultNames[] = {PowerFileName, IrradianceFileName, GHIFileName};

std::filesystem::path Temporary(const std::filesystem::path& dir, const char* name) {
    return dir / (std::string(name) + TemporarySuffix);
}

void Remove(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

// The three temporary result files while they are being written. Each is created new (never a name that
// exists, so never through a link planted there), flushed to the disk, and renamed over its result only while
// its name still holds the file written.
class TResultFiles {
public:
    explicit TResultFiles(const std::filesystem::path& dir) : m_dir(dir) {
        for (int i = 0; i < 3; ++i) {
            Remove(Temporary(dir, ResultNames[i])); // a leftover of an ended job, or a planted link itself
            int error = 0;
            m_files[i] = sunvera::CreateTemporaryBeside((dir / ResultNames[i]).string(), m_names[i], error);
            if (!m_files[i]) {
                Fail("cannot create ", i, error);
            }
        }
    }
    ~TResultFiles() {
        for (int i = 0; i < 3; ++i) {
            if (m_files[i]) {
                std::fclose(m_files[i]);
                Remove(m_names[i]);
            }
        }
    }
    TResultFiles(const TResultFiles&) = delete;
    TResultFiles& operator=(const TResultFiles&) = delete;

    void Write(std::span<const TResultPart> parts) {
        for (const TResultPart& p : parts) {
            const std::string_view texts[] = {p.Power, p.PlaneIrradiance, p.GHI};
            for (int i = 0; i < 3; ++i) {
                if (std::fwrite(texts[i].data(), 1, texts[i].size(), m_files[i]) != texts[i].size()) {
                    Fail("cannot write ", i, errno);
                }
            }
        }
    }

    // Flushes the three files to the disk, checks that their names still hold them, closes them and renames
    // them into place.
    void Finish() {
        // The three flushes at once: each waits for the disk, which takes them together in about the time of one.
        int errors[3] = {0, 0, 0};
        RunParts(3, [&](unsigned i) {
            errno = 0;
            if (!sunvera::FlushToDisk(m_files[i]) || !sunvera::NameHoldsFile(m_names[i], m_files[i])) {
                errors[i] = errno != 0 ? errno : EIO;
            }
        });
        for (int i = 0; i < 3; ++i) {
            if (errors[i] != 0) {
                Fail("cannot write ", i, errors[i]);
            }
        }
        for (int i = 0; i < 3; ++i) {
            std::FILE* f = std::exchange(m_files[i], nullptr);
            if (std::fclose(f) != 0) {
                Fail("cannot write ", i, errno);
            }
        }
        for (int i = 0; i < 3; ++i) {
            std::error_code ec;
            std::filesystem::rename(m_names[i], m_dir / ResultNames[i], ec);
            if (ec) {
                throw std::runtime_error(std::string("cannot rename ") + ResultNames[i] + TemporarySuffix + ": " +
                                         ec.message());
            }
        }
    }

private:
    [[noreturn]] static void Fail(const char* what, int file, int error) {
        throw std::runtime_error(std::string(what) + ResultNames[file] + TemporarySuffix + ": " + std::strerror(error));
    }

    std::filesystem::path m_dir;
    std::FILE* m_files[3] = {nullptr, nullptr, nullptr};
    std::string m_names[3];
};

void TwoDigits(std::string& out, int v) {
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

} // namespace

void DeleteResults(const std::filesystem::path& dir) {
    for (const char* name : ResultNames) {
        Remove(dir / name);
        Remove(Temporary(dir, name));
    }
}

void WriteResults(const std::filesystem::path& dir, const TJob& job, unsigned threads) {
    try {
        {
            TResultFiles files(dir);
            SimulateJob(job, threads, [&](std::span<const TResultPart> parts) { files.Write(parts); });
            files.Finish();
        }
    } catch (...) {
        DeleteResults(dir);
        throw;
    }
}

std::string LocalTimeText(std::time_t t) {
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    std::string s = std::to_string(tm.tm_year + 1900);
    s += '-';
    TwoDigits(s, tm.tm_mon + 1);
    s += '-';
    TwoDigits(s, tm.tm_mday);
    s += ' ';
    TwoDigits(s, tm.tm_hour);
    s += ':';
    TwoDigits(s, tm.tm_min);
    s += ':';
    TwoDigits(s, tm.tm_sec);
    return s;
}

bool AppendCompletion(const std::filesystem::path& dir, const std::string& text, std::time_t now) {
#ifdef _WIN32
    const char* lineEnd = "\r\n";
#else
    const char* lineEnd = "\n";
#endif
    const std::string line = LocalTimeText(now) + " " + text + lineEnd;
    // Never through a link or into a pipe or another user's file: the line quotes the job's text.
    std::FILE* f = sunvera::OpenForAppend((dir / CompletionFileName).string()).File;
    if (!f) {
        return false;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    return std::fclose(f) == 0 && written;
}

} // namespace plenwick
