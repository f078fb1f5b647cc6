// Running one of the command-line programs as a user would, and reading and writing whole files.
#pragma once

#include <filesystem>
#include <string>

// What a run of a program gave: its exit status (-1 when it did not exit) and what it wrote.
struct TRun {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// Runs "command arguments" through the shell (both quoted by the caller where needed), standard output
// and error caught in the files TAG.out and TAG.err of folder.
TRun RunProgram(const std::string& command, const std::string& arguments, const std::filesystem::path& folder,
                const std::string& tag = "run");

// A fresh folder for the running test, named prefix-PID-TEST, removed with the object.
class TTestFolder {
public:
    explicit TTestFolder(const std::string& prefix);
    ~TTestFolder();
    TTestFolder(const TTestFolder&) = delete;
    TTestFolder& operator=(const TTestFolder&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::string ReadText(const std::filesystem::path& path);
void WriteText(const std::filesystem::path& path, const std::string& text);
