/*
 * Allocates and frees anonymous private mappings of the size the caller gives; freeLarge must get
 * the same byte count that was passed to allocateLarge, because munmap releases exactly that
 * range.
 */
#include "platform/largememory.h"

#include <sys/mman.h>

namespace platform {

void* allocateLarge(std::size_t bytes) {
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        return nullptr;
    madvise(block, bytes, MADV_HUGEPAGE); // a hint only; refused is fine
    return block;
}

void freeLarge(void* block, std::size_t bytes) {
    if (block)
        munmap(block, bytes);
}

} // namespace platform
