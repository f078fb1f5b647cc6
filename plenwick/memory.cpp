// Large blocks in transparent huge pages where the system offers them.
#include "plenwick/memory.h"

#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace plenwick {
namespace {

constexpr std::align_val_t LargeAlignment{LargeBlockBytes};

// A large block takes whole huge pages, so that its end shares none with other memory.
std::size_t Rounded(std::size_t bytes) {
    return (bytes + LargeBlockBytes - 1) / LargeBlockBytes * LargeBlockBytes;
}

} // namespace

void* AllocateBlock(std::size_t bytes) {
    if (bytes < LargeBlockBytes) {
        return ::operator new(bytes);
    }
    void* block = ::operator new(Rounded(bytes), LargeAlignment);
#ifdef __linux__
    // Only advice: where huge pages are switched off, the block is mapped in small pages as any other.
    madvise(block, Rounded(bytes), MADV_HUGEPAGE);
#endif
    return block;
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
    if (bytes < LargeBlockBytes) {
        ::operator delete(block);
    } else {
        ::operator delete(block, LargeAlignment);
    }
}

} // namespace plenwick
