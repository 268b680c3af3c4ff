/*
 * Lists the files, sorts them, and feeds each one's name, size and bytes into a single 64-bit
 * FNV-1a hash.
 */
#include "apps/session/DataFolderHash.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>

namespace {

// The unsigned char keeps bytes above 127 from being sign-extended into the hash's upper bits.
void Add(std::uint64_t& hash, std::string_view bytes) {
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
}

}  // namespace

std::string DataFolderHash(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    // The error_code overloads report a failure without throwing, and the loop stops at the first
    // one.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::follow_directory_symlink, error), end;
         !error && it != end; it.increment(error)) {
        // The generic form has forward slashes, so path separators do not change the hash between
        // platforms.
        if (it->is_regular_file()) files.push_back(it->path().lexically_relative(folder).generic_string());
    }
    // Directory iteration has no specified order; unsorted, equal folders could hash differently.
    std::sort(files.begin(), files.end());
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::string& name : files) {
        std::ifstream file(folder / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The sizes keep one file's end from reading as the next one's start.
        Add(hash, fmt::format("{}\n{}\n", name, bytes.size()));
        Add(hash, bytes);
    }
    return fmt::format("{:016x}", hash);
}
