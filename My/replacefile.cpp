// Files replaced whole: written under a temporary name beside the target and renamed into place.
#include "My/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace sunvera {

std::string WriteReplacing(const std::string& path, const std::function<bool(const std::string&)>& write) {
    std::string temporary;
    int error = 0;
    std::FILE* f = CreateTemporaryBeside(path, temporary, error);
    if (f == nullptr) {
        return "Cannot write " + path + ": " + std::strerror(error);
    }
    std::fclose(f);
    if (!write(temporary)) {
        std::remove(temporary.c_str());
        return "Cannot write " + path + ".";
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return "Cannot write " + path + ": " + ec.message();
    }
    return {};
}

std::string WriteTextReplacing(const std::string& path, const std::string& text) {
    return WriteReplacing(path, [&text](const std::string& temporary) {
        std::FILE* f = std::fopen(temporary.c_str(), "wb");
        if (f == nullptr) {
            return false;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        return (std::fclose(f) == 0) && written;
    });
}

} // namespace sunvera
