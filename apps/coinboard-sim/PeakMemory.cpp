/*
 * Reads memory figures from two sources, the kernel's status text for the peak and the sanitizer's
 * allocator for the live heap, each with its own answer for when there is no figure.
 */
#include "apps/coinboard-sim/PeakMemory.h"

#include <fstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>

// The sanitizer's runtime exports this; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

std::int64_t PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    // A file that did not open fails the first read and ends in the 0 below.
    while (status >> word) {
        if (word == "VmHWM:") {
            std::int64_t kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

std::optional<std::int64_t> LiveHeapKb() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return std::nullopt;
#endif
}
