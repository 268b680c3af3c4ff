#pragma once
// The validator's step for one file: load it as a Record, run the checks
// that the loader of the game runs on it, and hand back the names it uses
// (for the cross-file name check) or its first fault.
#include <string_view>
#include <variant>

#include "platform/data/DataError.h"
#include "platform/data/DataFolder.h"
#include "platform/data/NameUse.h"

// `check(record, fileName)` returns std::optional<DataError>.
template <typename Record, typename Check>
std::variant<DataError, NameUses> LoadAndCheck(const DataFolder& data, std::string_view fileName, Check check) {
    LoadResult<Record> loaded = data.Load<Record>(fileName);
    if (!loaded) return loaded.error();
    if (auto fault = check(loaded.value(), fileName)) return *fault;
    return loaded.names();
}
