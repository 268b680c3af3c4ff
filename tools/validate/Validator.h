#pragma once
// Checks a data folder: it must be a folder; every .json file in it must
// belong to a known kind and load without a fault; every file the game reads
// must be there, as a file; the game's own load must pass (its fault is
// reported unless a fault of the same file already is); no name may be
// declared twice in its kind, and every name that a file refers to must be
// declared by some file. Names are checked only when there is no other
// fault: a file that did not load declares nothing, and every reference to
// its names would be reported as well.
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/data/Data.h"
#include "tools/validate/AssetKind.h"

struct ValidationReport {
    std::size_t filesChecked = 0;
    bool namesChecked = false;
    std::vector<DataError> faults;  // in the order of the files, then names
    std::vector<DataError> warnings;  // of files that load; they fail nothing
};

class Validator {
public:
    // `kinds` must outlive the validator. Files under the subfolder
    // `separateSet`, when one is named, form a data set of their own and are
    // left out of the check.
    Validator(std::span<const AssetKind> kinds, GameLoad gameLoad, std::string_view separateSet = {})
        : _kinds(kinds), _gameLoad(gameLoad), _separateSet(separateSet) {}

    ValidationReport Check(const DataFolder& data) const;

private:
    const AssetKind* Find(std::string_view fileName) const;
    DataError UnknownFile(const std::string& fileName) const;
    void CheckFiles(const DataFolder& data, const std::vector<std::string>& files, ValidationReport& report,
                    NameUses& names) const;
    void CheckAbsentKinds(const DataFolder& data, const std::vector<std::string>& files,
                          ValidationReport& report) const;
    void CheckGameLoad(const DataFolder& data, ValidationReport& report) const;

    std::span<const AssetKind> _kinds;
    GameLoad _gameLoad;
    std::string_view _separateSet;
};
