#pragma once
// Reads JSON text into a document. Text that is not JSON gives a fault at
// "line L, column C" (counted in bytes, from 1) with the parser's reason; a
// key written twice in one object gives a fault at the second one's path,
// since the first would otherwise be dropped without a word.
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/data/LoadResult.h"

LoadResult<nlohmann::json> ParseJson(std::string_view text, std::string_view fileName);
