#pragma once
// A whole file read into memory in one go, for the readers that parse it
// (data files, fonts). Plain POSIX reads, not a file stream: the browser
// build then links none of the C++ library's streams and locales, which it
// would otherwise carry for these reads alone; and the file comes in reads of
// its size, where a stream's buffer, a byte at a time, cost the browser's
// start a tenth of its data loading.
#include <filesystem>
#include <optional>
#include <string>

// The file's bytes, or nothing when it cannot be opened or read (errno says why).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);
