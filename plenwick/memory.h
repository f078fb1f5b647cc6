// Memory for the large arrays of a job (its text and its columns, tens of megabytes for a year of minutes).
#pragma once

#include <cstddef>

namespace plenwick {

// Blocks of at least this many bytes are large.
constexpr std::size_t LargeBlockBytes = std::size_t{2} << 20;

// Returns a block of `bytes` bytes, not filled; throws std::bad_alloc. A large block is aligned to 2 MB and, on
// Linux, asks for transparent huge pages: the kernel then maps it 2 MB at a time instead of taking a page fault
// every 4 kB, and releases it as quickly (a year's job takes a few dozen faults instead of some twenty thousand).
void* AllocateBlock(std::size_t bytes);

// Releases a block of AllocateBlock with the same size.
void FreeBlock(void* block, std::size_t bytes) noexcept;

} // namespace plenwick
