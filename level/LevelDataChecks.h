#pragma once
// The validator's check of one level data file: it loads by the field
// lists, then looks for the faults the lists cannot see (CheckLevelRecords).
#include <string_view>
#include <variant>

#include "level/LevelAssignerData.h"
#include "level/SegmentSequenceData.h"
#include "level/SegmentTemplateData.h"
#include "platform/data/Data.h"

template <typename Library>
std::variant<DataError, NameUses> CheckLevelAsset(const DataFolder& data, std::string_view fileName) {
    LoadResult<Library> loaded = data.Load<Library>(fileName);
    if (!loaded) return loaded.error();
    if (auto fault = CheckLevelRecords(loaded.value(), fileName)) return *fault;
    return loaded.names();
}
