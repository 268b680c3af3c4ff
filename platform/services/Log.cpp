/*
 * Appends each line to memory and searches the kept lines by substring.
 */
#include "platform/services/Log.h"

#include <cstdio>

void Log::Write(std::string_view line) {
    _lines.emplace_back(line);
    // The precision bounds the print, since a view need not end in a null.
    if (_echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

bool Log::Contains(std::string_view fragment) const {
    for (const std::string& line : _lines) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}
