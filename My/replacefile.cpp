// Files replaced whole: written under a temporary name beside the target and renamed into place.
#include "My/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace sunvera {

namespace {

// Renames the written temporary over path; the error text, empty on success (the temporary removed on failure).
std::string RenameInto(const std::string& temporary, const std::string& path) {
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        return "Cannot write " + path + ": " + ec.message();
    }
    return {};
}

} // namespace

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
    return RenameInto(temporary, path);
}

std::string WriteTextReplacing(const std::string& path, const std::string& text) {
    // Written through the very file created new, never reopened by its name (which a link could take meanwhile).
    std::string temporary;
    int error = 0;
    std::FILE* f = CreateTemporaryBeside(path, temporary, error);
    if (f == nullptr) {
        return "Cannot write " + path + ": " + std::strerror(error);
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (std::fclose(f) != 0 || !written) {
        std::remove(temporary.c_str());
        return "Cannot write " + path + ".";
    }
    return RenameInto(temporary, path);
}

} // namespace sunvera
