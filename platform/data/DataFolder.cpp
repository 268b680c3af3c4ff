/*
 * Checks, lists, reads and replaces files under one root folder, handing failures back as a
 * DataError that names the file or folder. The methods share no state but the root's path, which
 * they leave unchanged. Writing goes through a temporary file that is synced and then renamed over
 * the target, so a write that fails midway leaves the old file as it was.
 */
#include "platform/data/DataFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "platform/data/ReadWholeFile.h"

namespace fs = std::filesystem;

std::optional<DataError> DataFolder::CheckRoot() const {
    if (_root.empty()) return DataError{"data folder", "", "expected the name of a folder, found an empty name"};
    std::error_code error;
    // This follows links, so a link to a folder passes as a folder.
    const fs::file_status status = fs::status(_root, error);
    if (!fs::exists(status))
        return DataError{_root.generic_string(), "", "expected a data folder, found nothing there"};
    if (!fs::is_directory(status)) return DataError{_root.generic_string(), "", "expected a data folder, found a file"};
    return std::nullopt;
}

// Looks at the name itself without following a link, so a link whose target is gone still counts
// as present.
bool DataFolder::Has(std::string_view fileName) const {
    std::error_code error;
    return fs::exists(fs::symlink_status(_root / fileName, error));
}

LoadResult<std::vector<std::string>> DataFolder::JsonFiles() const {
    std::vector<std::string> files;
    std::error_code error;
    // A missing root gives an empty list here; CheckRoot is what reports it as a fault.
    if (!fs::exists(_root, error)) return files;
    fs::recursive_directory_iterator entry(_root, fs::directory_options::skip_permission_denied, error);
    // A failed step sets the error and ends the walk, and the partial list is then dropped for a
    // DataError.
    for (; !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        std::error_code unreadable;  // a dangling link, say: not a file to check
        if (entry->path().extension() == ".json" && entry->is_regular_file(unreadable))
            files.push_back(entry->path().lexically_relative(_root).generic_string());
    }
    if (error) return DataError{_root.generic_string(), "", "cannot be listed: " + error.message()};
    // The walk comes in no set order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

LoadResult<std::string> DataFolder::ReadText(std::string_view fileName) const {
    std::error_code error;
    if (fs::is_directory(_root / fileName, error))
        return DataError{std::string(fileName), "", "expected a file, found a folder"};
    std::optional<std::string> text = ReadWholeFile(_root / fileName);
    if (!text) return DataError{std::string(fileName), "", std::string("cannot be read: ") + std::strerror(errno)};
    return std::move(*text);
}

namespace {

// Writes all of `text` to a new file at `path` and syncs it; errno tells why not.
bool WriteSynced(const fs::path& path, std::string_view text) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return false;
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t wrote = ::write(file, text.data() + written, text.size() - written);
        // A signal came before anything was written, so the same piece is tried again. A short
        // write goes on from where it stopped: 4096 of 10000 bytes leaves 5904 for the next turn.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        written += static_cast<std::size_t>(wrote);
    }
    const bool ok = written == text.size() && ::fsync(file) == 0;
    const int kept = errno;
    const bool closed = ::close(file) == 0;
    errno = kept;
    return ok && closed;
}

}  // namespace

std::optional<DataError> DataFolder::WriteText(std::string_view fileName, std::string_view text) const {
    const fs::path target = _root / fileName;
    fs::path temporary = target;
    // Added to the whole name, so "items.json" is written as "items.json.writing" in the same
    // folder, which keeps the rename within one directory.
    temporary += ".writing";
    if (!WriteSynced(temporary, text)) {
        // Taken before the removal below, which may change errno.
        const std::string reason = std::strerror(errno);
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return DataError{std::string(fileName), "", "cannot be written: " + reason};
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return DataError{std::string(fileName), "", "cannot be replaced: " + error.message()};
    }
    return std::nullopt;
}
