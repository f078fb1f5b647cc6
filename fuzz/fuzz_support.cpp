// Scratch files and failure reports of the fuzz targets.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace sunvera;

namespace {
// The process id in the name keeps fuzz processes running side by side out of each other's files.
std::filesystem::path ScratchFolder() {
    return std::filesystem::temp_directory_path() / ("sunvera-fuzz-" + std::to_string(getpid()));
}

void RemoveScratchFolder() {
    // Takes the error_code overload, so a folder that cannot be removed raises no exception while
    // the process exits.
    std::error_code ec;
    std::filesystem::remove_all(ScratchFolder(), ec);
}
} // namespace

void FuzzFailure(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

std::string WriteScratchFile(const std::uint8_t* data, std::size_t size, const std::string& name) {
    // Runs at the first call only: later inputs reuse the folder and the exit handler is
    // registered once.
    static const std::filesystem::path folder = [] {
        const std::filesystem::path p = ScratchFolder();
        std::filesystem::create_directories(p);
        std::atexit(RemoveScratchFolder);
        return p;
    }();
    const std::string path = (folder / name).string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr);
    // An empty input may come with a null data pointer; the file is then created empty.
    if (size > 0) {
        FUZZ_CHECK(std::fwrite(data, 1, size, f) == size);
    }
    std::fclose(f);
    return path;
}
