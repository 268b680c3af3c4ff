#pragma once
// The process's peak resident memory so far, in kilobytes (VmHWM of
// /proc/self/status); 0 where the system does not tell.
#include <cstdint>

std::int64_t PeakResidentKb();
