#pragma once
// Checks a data folder: every .json file in it must belong to a known kind
// and load without a fault, no name may be declared twice in its kind, and
// every name that a file refers to must be declared by some file. Names are
// checked only when every file loads: a file that did not load declares
// nothing, and every reference to its names would be reported as well.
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
};

class Validator {
public:
    // `kinds` must outlive the validator. Files under the subfolder
    // `separateSet`, when one is named, form a data set of their own and are
    // left out of the check.
    explicit Validator(std::span<const AssetKind> kinds, std::string_view separateSet = {})
        : _kinds(kinds), _separateSet(separateSet) {}

    ValidationReport Check(const DataFolder& data) const;

private:
    const AssetKind* Find(std::string_view fileName) const;
    DataError UnknownFile(const std::string& fileName) const;

    std::span<const AssetKind> _kinds;
    std::string_view _separateSet;
};
