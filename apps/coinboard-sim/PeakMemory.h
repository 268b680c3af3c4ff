#pragma once
// What the process holds in memory, for long soaks.
#include <cstdint>
#include <optional>

// The process's peak resident memory so far, in kilobytes (VmHWM of
// /proc/self/status); 0 where the system does not tell.
std::int64_t PeakResidentKb();

// The heap bytes the program holds now, in kilobytes, as the sanitizer's
// allocator counts them. Under AddressSanitizer the resident size also holds
// freed blocks in quarantine and the allocator's own records; this is the
// program's share alone. Empty in a build without AddressSanitizer.
std::optional<std::int64_t> LiveHeapKb();
