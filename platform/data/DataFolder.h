#pragma once
// The folder of designer data (data/ in the repository). Files are named
// relative to it, with "/" between folders, in calls and in messages
// ("items.json", "maps/north.json").
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/LoadJson.h"
#include "platform/data/LoadResult.h"
#include "platform/data/TypeTag.h"

class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root) : _root(std::move(root)) {}

    // Every .json file under the folder and its subfolders, sorted. A folder
    // that does not exist holds none.
    LoadResult<std::vector<std::string>> JsonFiles() const;

    // The whole text of a file.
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
