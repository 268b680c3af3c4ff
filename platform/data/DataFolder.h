#pragma once
// The folder of designer data (data/ in the repository). Files are named
// relative to it, with "/" between folders, in calls and in messages
// ("items.json", "maps/north.json"). Data is read at start; the one writer
// is an authoring tool that puts an edited file back (WriteText).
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

    // Replaces a file with `text`, whole: it is written and synced beside
    // the file ("<name>.writing"), then renamed over it, so a crash at any
    // moment leaves the old file or the new one. On a failure the file is as
    // it was and the fault names it.
    std::optional<DataError> WriteText(std::string_view fileName, std::string_view text) const;

    template <DescribedRecord T>
    LoadResult<T> Load(std::string_view fileName) const {
        LoadResult<std::string> text = ReadText(fileName);
        if (!text) return text.error();
        return LoadJson<T>(text.value(), fileName);
    }

private:
    std::filesystem::path _root;
};
