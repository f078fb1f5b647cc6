// Writing the result files under temporary names, renaming them into place, and the completion mark.
#include "plenwick/results.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace plenwick {
namespace {

const char* const ResultNames[] = {PowerFileName, IrradianceFileName, GHIFileName};

std::filesystem::path Temporary(const std::filesystem::path& dir, const char* name) {
    return dir / (std::string(name) + TemporarySuffix);
}

// The three temporary result files while they are being written.
class TResultFiles {
public:
    explicit TResultFiles(const std::filesystem::path& dir) {
        for (int i = 0; i < 3; ++i) {
            m_files[i] = std::fopen(Temporary(dir, ResultNames[i]).string().c_str(), "wb");
            if (!m_files[i]) {
                Fail("cannot create ", i, errno);
            }
        }
    }
    ~TResultFiles() {
        for (std::FILE* f : m_files) {
            if (f) {
                std::fclose(f);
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

    void Close() {
        for (int i = 0; i < 3; ++i) {
            std::FILE* f = m_files[i];
            m_files[i] = nullptr;
            if (std::fclose(f) != 0) {
                Fail("cannot write ", i, errno);
            }
        }
    }

private:
    [[noreturn]] static void Fail(const char* what, int file, int error) {
        throw std::runtime_error(std::string(what) + ResultNames[file] + TemporarySuffix + ": " + std::strerror(error));
    }

    std::FILE* m_files[3] = {nullptr, nullptr, nullptr};
};

void Remove(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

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
            files.Close();
        }
        for (const char* name : ResultNames) {
            std::error_code ec;
            std::filesystem::rename(Temporary(dir, name), dir / name, ec);
            if (ec) {
                throw std::runtime_error(std::string("cannot rename ") + name + TemporarySuffix + ": " + ec.message());
            }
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
    std::FILE* f = std::fopen((dir / CompletionFileName).string().c_str(), "ab");
    if (!f) {
        return false;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    return std::fclose(f) == 0 && written;
}

} // namespace plenwick
