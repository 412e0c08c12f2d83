#pragma once
#include <cstddef>

namespace platform {

// Memory for very large pictures, taken straight from the system and backed
// by huge pages where the system offers them, so that first use costs a few
// faults instead of one per 4 KiB page. nullptr when the system refuses.
void* allocateLarge(std::size_t bytes);
void freeLarge(void* block, std::size_t bytes);

} // namespace platform
