#pragma once
// Tells AddressSanitizer, in builds that use it, which stack runs after a
// fiber switch. Without this it takes a fiber's stack for a wild part of the
// main one, and an exception thrown on a fiber (a thread's unwind) brings
// false reports. In other builds every call here is empty.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ZIR_TELL_ASAN_ABOUT_FIBERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZIR_TELL_ASAN_ABOUT_FIBERS 1
#endif
#endif

#ifdef ZIR_TELL_ASAN_ABOUT_FIBERS
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace platform::coop {

struct StackBounds {
    const void* bottom = nullptr;
    std::size_t size = 0;
};

// Right before switching to the stack `to`. A stack that is left for good
// passes no fakeStack.
inline void beginStackSwitch([[maybe_unused]] void** fakeStack, [[maybe_unused]] const StackBounds& to) {
#ifdef ZIR_TELL_ASAN_ABOUT_FIBERS
    __sanitizer_start_switch_fiber(fakeStack, to.bottom, to.size);
#endif
}

// Right after arriving on a stack: fakeStack is what beginStackSwitch saved
// when this stack was left; from receives the stack that was left for it.
inline void endStackSwitch([[maybe_unused]] void* fakeStack, [[maybe_unused]] StackBounds* from) {
#ifdef ZIR_TELL_ASAN_ABOUT_FIBERS
    __sanitizer_finish_switch_fiber(fakeStack, from ? &from->bottom : nullptr, from ? &from->size : nullptr);
#endif
}

// Right before a fiber's stack is given back. The frames that were on it
// when it was left for the last time keep their guard marks in the
// sanitizer's books; memory mapped later at the same addresses (a picture,
// say) would then read as a stack overflow.
inline void forgetStack([[maybe_unused]] const StackBounds& stack) {
#ifdef ZIR_TELL_ASAN_ABOUT_FIBERS
    __asan_unpoison_memory_region(stack.bottom, stack.size);
#endif
}

} // namespace platform::coop
