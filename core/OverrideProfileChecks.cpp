/*
 * Walks the profiles in name order, as the map keeps them, and returns at the first fault with a
 * path such as /profiles/fast/segmentSequence, or nullopt without one.
 */
#include "core/OverrideProfileChecks.h"

#include <string>

std::optional<DataError> CheckLevelRecords(const OverrideProfileLibrary& library, std::string_view fileName) {
    for (const auto& [name, profile] : library.profiles) {
        if (profile.overrideLevelGenerationSettings && profile.segmentSequenceName.name.empty()) {
            return DataError{std::string(fileName), "/profiles/" + name + "/segmentSequence",
                             "the override profile overrides level generation but names no segmentSequence"};
        }
    }
    return std::nullopt;
}
