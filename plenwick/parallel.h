// Splitting work over a few threads in contiguous parts.
#pragma once

#include "My/parallel.h"

#include <cstddef>

namespace plenwick {

// Returns the number of cores this process may run on, at least 1.
unsigned DefaultThreads();

// Returns how many parts `count` items are split into with `threads` threads and at least `minPerPart` items
// per part (at least 1 part).
inline unsigned PartCount(std::size_t count, unsigned threads, std::size_t minPerPart) {
    const std::size_t byItems = minPerPart == 0 ? count : count / minPerPart;
    const std::size_t parts = byItems < threads ? byItems : threads;
    return parts == 0 ? 1u : static_cast<unsigned>(parts);
}

// Returns where part `part` of `parts` starts when `count` items are split evenly.
inline std::size_t PartBegin(std::size_t count, unsigned parts, unsigned part) {
    return count / parts * part + (count % parts) * part / parts;
}

// The thread helper of the core, for Plenwick's parts.
using sunvera::RunParts;
using sunvera::StartThread;
using sunvera::TThreadStart;

} // namespace plenwick
