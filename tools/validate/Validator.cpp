/*
 * Checks a data folder in two passes. The first loads the files one by one and gathers the names
 * they declare and refer to; the second registers all declarations before resolving any reference,
 * so a file may refer to a name declared in a later one.
 */
#include "tools/validate/Validator.h"

#include <string>

namespace {

template <typename T>
void Append(std::vector<T>& to, std::vector<T> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

ValidationReport Validator::Check(const DataFolder& data) const {
    ValidationReport report;
    LoadResult<std::vector<std::string>> files = data.JsonFiles();
    if (!files) {
        report.faults.push_back(files.error());
        return report;
    }
    NameUses names;
    for (const std::string& fileName : files.value()) {
        // The added slash limits the match to the folder itself: with "extra", "extra/a.json" is
        // skipped but "extra-a.json" is still checked.
        if (!_separateSet.empty() && fileName.starts_with(std::string(_separateSet) + "/")) continue;
        // Counted before the lookup, so unknown and faulty files are included.
        ++report.filesChecked;
        const AssetKind* kind = Find(fileName);
        if (kind == nullptr) {
            report.faults.push_back(UnknownFile(fileName));
            continue;
        }
        std::variant<DataError, NameUses> checked = kind->check(data, fileName);
        if (auto* fault = std::get_if<DataError>(&checked)) {
            report.faults.push_back(std::move(*fault));
            continue;
        }
        NameUses& found = std::get<NameUses>(checked);
        Append(names.declared, std::move(found.declared));
        Append(names.referenced, std::move(found.referenced));
    }
    // namesChecked stays false here, which tells unchecked names from names without faults.
    if (!report.faults.empty()) return report;
    NameRegistry registry;
    Append(report.faults, registry.Declare(names.declared));
    Append(report.faults, registry.Resolve(names.referenced));
    report.namesChecked = true;
    return report;
}

const AssetKind* Validator::Find(std::string_view fileName) const {
    for (const AssetKind& kind : _kinds)
        if (kind.fileName == fileName) return &kind;
    return nullptr;
}

DataError Validator::UnknownFile(const std::string& fileName) const {
    std::string message = "no kind of asset is read from this file";
    // The first name follows "; the known files are ", later ones a comma; an empty table adds
    // nothing.
    for (std::size_t i = 0; i < _kinds.size(); ++i)
        message += (i == 0 ? "; the known files are " : ", ") + JsonReader::Quoted(_kinds[i].fileName);
    return {fileName, "", message};
}
