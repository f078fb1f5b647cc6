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

// Writes the parts one after the other into a new file at path.
void WriteFile(const std::filesystem::path& path, const std::vector<std::string>& parts, const char* name) {
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    if (!f) {
        throw std::runtime_error(std::string("cannot create ") + name + TemporarySuffix + ": " + std::strerror(errno));
    }
    bool ok = true;
    for (const std::string& part : parts) {
        ok = ok && std::fwrite(part.data(), 1, part.size(), f) == part.size();
    }
    const int saved = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        throw std::runtime_error(std::string("cannot write ") + name + TemporarySuffix + ": " + std::strerror(saved));
    }
}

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

void WriteResults(const std::filesystem::path& dir, const TJobOutput& output) {
    const std::vector<std::string>* parts[] = {&output.Power, &output.PlaneIrradiance, &output.GHI};
    try {
        for (int i = 0; i < 3; ++i) {
            WriteFile(Temporary(dir, ResultNames[i]), *parts[i], ResultNames[i]);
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
