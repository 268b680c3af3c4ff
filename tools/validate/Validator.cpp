/*
 * Runs a data folder through stages that share one report. A bad root or a failed listing ends the
 * check at once. Otherwise the files, the absent kinds and the game's load each add their faults
 * whatever the stage before found, and the names gathered from the files are compared last.
 */
#include "tools/validate/Validator.h"

#include <algorithm>
#include <string>

namespace {

template <typename T>
void Append(std::vector<T>& to, std::vector<T> more) {
    to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

ValidationReport Validator::Check(const DataFolder& data) const {
    ValidationReport report;
    if (auto fault = data.CheckRoot()) {
        report.faults.push_back(std::move(*fault));
        return report;
    }
    LoadResult<std::vector<std::string>> files = data.JsonFiles();
    if (!files) {
        report.faults.push_back(files.error());
        return report;
    }
    NameUses names;
    // CheckGameLoad has to come after the other two, since it drops a fault whose file is already
    // in the report. Run earlier, it could have the same file reported twice.
    CheckFiles(data, files.value(), report, names);
    CheckAbsentKinds(data, files.value(), report);
    CheckGameLoad(data, report);
    if (!report.faults.empty()) return report;
    NameRegistry registry;
    // A file may refer to a name that a later file declares, so the names of all files are
    // declared before a reference is resolved.
    Append(report.faults, registry.Declare(names.declared));
    Append(report.faults, registry.Resolve(names.referenced));
    report.namesChecked = true;
    return report;
}

void Validator::CheckFiles(const DataFolder& data, const std::vector<std::string>& files, ValidationReport& report,
                           NameUses& names) const {
    for (const std::string& fileName : files) {
        // The slash keeps the match to the folder itself: with tester as the set, tester/a.json is
        // skipped but tester-a.json is checked. Skipped files are not counted either.
        if (!_separateSet.empty() && fileName.starts_with(std::string(_separateSet) + "/")) continue;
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
        // Notes are asked for only once the check has passed. Warnings go in their own list, so
        // they do not hold back the name check.
        if (kind->notes != nullptr) Append(report.warnings, kind->notes(data, fileName));
        NameUses& found = std::get<NameUses>(checked);
        Append(names.declared, std::move(found.declared));
        Append(names.referenced, std::move(found.referenced));
    }
}

// A kind's file that is not among the files: missing, or something other
// than a file at its place (a folder, a dangling link). Reported in the
// words a load of it would use.
void Validator::CheckAbsentKinds(const DataFolder& data, const std::vector<std::string>& files,
                                 ValidationReport& report) const {
    for (const AssetKind& kind : _kinds) {
        if (std::find(files.begin(), files.end(), kind.fileName) != files.end()) continue;
        // An optional kind may be missing, but something at its place that was not listed as a
        // file is still read below, to get its error.
        if (!kind.readByTheGame && !data.Has(kind.fileName)) continue;
        LoadResult<std::string> text = data.ReadText(kind.fileName);
        if (!text) report.faults.push_back(text.error());
    }
}

void Validator::CheckGameLoad(const DataFolder& data, ValidationReport& report) const {
    std::optional<DataError> fault = _gameLoad(data);
    if (!fault) return;
    // Only the file is compared, not the path within it, so a second fault elsewhere in a reported
    // file is dropped.
    auto sameFile = [&](const DataError& known) { return known.file == fault->file; };
    if (std::none_of(report.faults.begin(), report.faults.end(), sameFile)) report.faults.push_back(std::move(*fault));
}

const AssetKind* Validator::Find(std::string_view fileName) const {
    for (const AssetKind& kind : _kinds)
        if (kind.fileName == fileName) return &kind;
    return nullptr;
}

DataError Validator::UnknownFile(const std::string& fileName) const {
    std::string message = "no kind of asset is read from this file";
    for (std::size_t i = 0; i < _kinds.size(); ++i)
        message += (i == 0 ? "; the known files are " : ", ") + JsonReader::Quoted(_kinds[i].fileName);
    return {fileName, "", message};
}
