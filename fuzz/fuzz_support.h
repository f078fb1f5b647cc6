// Helpers of the fuzz targets: a silent feedback sink, a scratch file for the input bytes and a
// check that stops the run when an invariant breaks.
#pragma once

#include "My/messages.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Stops the fuzz run with a report when cond is false.
#define FUZZ_CHECK(cond) ((cond) ? (void)0 : FuzzFailure(#cond, __FILE__, __LINE__))
[[noreturn]] void FuzzFailure(const char* what, const char* file, int line);

// Swallows messages and answers every question with its default.
class TSilentMessages : public sunvera::TFeedback {
public:
    void Show(sunvera::TMessageKind, const std::string&, const std::string&) override {}
    bool Ask(const std::string&, const std::string&, bool defaultYes) override { return defaultYes; }
};

// Writes the bytes to this process's scratch file (named name, in a private temporary folder) and
// returns its path.
std::string WriteScratchFile(const std::uint8_t* data, std::size_t size, const std::string& name);
