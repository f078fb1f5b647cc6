// The files Plenwick writes into the exchange folder: the three results and the completion mark.
#pragma once

#include "plenwick/job_format.h"
#include "plenwick/simulation.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace plenwick {

// Appended to a result file's name while it is being written.
inline constexpr const char* TemporarySuffix = ".tmp";

// Deletes the three result files in dir and any of their temporary files; missing files are fine.
void DeleteResults(const std::filesystem::path& dir);

// Simulates the job on up to `threads` threads and writes the three result files into dir as the blocks of
// records are done, each under a temporary name of its own first (created new, so never through a link planted
// there); only when all three are complete and on the disk are they renamed into place. Throws std::runtime_error
// naming the file when writing fails, and then leaves no result file.
void WriteResults(const std::filesystem::path& dir, const TJob& job, unsigned threads);

// Returns "YYYY-MM-DD HH:MM:SS" of the local time t.
std::string LocalTimeText(std::time_t t);

// Appends one line "<local time> <text>" to "Output.log" in dir, creating it when missing. False when the
// file cannot be written, or when that name holds a link, a pipe or another user's file (never written to).
bool AppendCompletion(const std::filesystem::path& dir, const std::string& text, std::time_t now);

} // namespace plenwick
