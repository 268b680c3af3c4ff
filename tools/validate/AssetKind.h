#pragma once
// One kind of designer data: the file it lives in and how to load it for
// checking. A check keeps what validation needs: the fault that stopped the
// load, or the names the file declares and refers to.
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/data/Data.h"

using AssetCheck = std::variant<DataError, NameUses> (*)(const DataFolder& data, std::string_view fileName);

// Warnings about a file that loads: what is allowed but likely a slip.
using AssetNotes = std::vector<DataError> (*)(const DataFolder& data, std::string_view fileName);

// The game's own load of a data folder: its first fault, or none.
using GameLoad = std::optional<DataError> (*)(const DataFolder& data);

struct AssetKind {
    std::string_view fileName;  // relative to the data folder
    AssetCheck check;
    bool readByTheGame = false;  // a data set without it does not start
    AssetNotes notes = nullptr;
};

template <DescribedRecord Record>
std::variant<DataError, NameUses> CheckAsset(const DataFolder& data, std::string_view fileName) {
    LoadResult<Record> loaded = data.Load<Record>(fileName);
    if (!loaded) return loaded.error();
    return loaded.names();
}
