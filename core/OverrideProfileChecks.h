#pragma once
// Faults of override-profiles.json that its field lists cannot see, found
// before any level is built.
#include <optional>
#include <string_view>

#include "core/OverrideProfile.h"
#include "platform/data/Data.h"

// A profile that forces level generation must name the sequence to build;
// the first profile that does not is the fault.
std::optional<DataError> CheckLevelRecords(const OverrideProfileLibrary& library, std::string_view fileName);
