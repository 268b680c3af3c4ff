/*
 * Lists and reads the files of the data folder, reporting failures as DataError values. File
 * system calls take an error_code, so their failures do not arrive as exceptions.
 */
#include "platform/data/DataFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

LoadResult<std::vector<std::string>> DataFolder::JsonFiles() const {
    std::vector<std::string> files;
    std::error_code error;
    if (!fs::exists(_root, error)) return files;
    fs::recursive_directory_iterator entry(_root, fs::directory_options::skip_permission_denied, error);
    // A failed increment ends the loop with the error set, and the check below then returns it in
    // place of a partial list.
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code unreadable;  // a dangling link, say: not a file to check
        if (entry->path().extension() == ".json" && entry->is_regular_file(unreadable))
            files.push_back(entry->path().lexically_relative(_root).generic_string());
    }
    if (error) return DataError{_root.generic_string(), "", "cannot be listed: " + error.message()};
    // Directory order is unspecified; sorting makes the result the same on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

LoadResult<std::string> DataFolder::ReadText(std::string_view fileName) const {
    // Binary mode keeps the bytes as they are, with no line-end conversion.
    std::ifstream file(_root / fileName, std::ios::binary);
    if (!file) return DataError{std::string(fileName), "", std::string("cannot be read: ") + std::strerror(errno)};
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) return DataError{std::string(fileName), "", "cannot be read"};
    return text.str();
}
