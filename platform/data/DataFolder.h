#pragma once
// The folder of designer data (data/ in the repository). Files are named
// relative to it, with "/" between folders, in calls and in messages
// ("items.json", "maps/north.json").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/data/LoadJson.h"
#include "platform/data/LoadResult.h"
#include "platform/data/TypeTag.h"

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root) : _root(std::move(root)) {}

    // The fault of a root that is no folder: an empty name, nothing there,
    // or a file; nothing when it is a folder.
    std::optional<DataError> CheckRoot() const;

    // Whether anything, a file or a folder, is at `fileName`.
    bool Has(std::string_view fileName) const;

    // Every .json file under the folder and its subfolders, sorted. A folder
    // that does not exist holds none.
    LoadResult<std::vector<std::string>> JsonFiles() const;

    // The whole text of a file; a folder at its place is a fault.
    LoadResult<std::string> ReadText(std::string_view fileName) const;

    template <DescribedRecord T>
    LoadResult<T> Load(std::string_view fileName) const {
        LoadResult<std::string> text = ReadText(fileName);
        if (!text) return text.error();
        return LoadJson<T>(text.value(), fileName);
    }

private:
    std::filesystem::path _root;
};
