#pragma once
// A hash of a designer data folder's content: every file under it (links
// followed), by its path inside the folder and its bytes, in path order.
// 16 hex digits; a replay is refused when the data it runs on hashes
// differently from the data it was recorded on.
#include <filesystem>
#include <string>

std::string DataFolderHash(const std::filesystem::path& folder);
