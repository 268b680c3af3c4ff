/*
 * Writes a chain of path steps as a JSON pointer. Steps link only from child to parent, so they
 * are collected from the leaf and written in reverse.
 */
#include "platform/data/JsonPath.h"

#include <vector>

std::string JsonPath::Pointer() const {
    std::vector<const JsonPath*> steps;
    // The root has no parent and adds nothing, so the whole document gives "".
    for (const JsonPath* step = this; step->_parent != nullptr; step = step->_parent) steps.push_back(step);
    std::string pointer;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if ((*step)->_isIndex) {
            pointer += '/';
            pointer += std::to_string((*step)->_index);
        } else {
            AppendToken(pointer, (*step)->_key);
        }
    }
    return pointer;
}

// The key "a/b~c" is appended as "/a~1b~0c".
void JsonPath::AppendToken(std::string& pointer, std::string_view key) {
    pointer += '/';
    for (char c : key) {
        if (c == '~') {
            pointer += "~0";
        } else if (c == '/') {
            pointer += "~1";
        } else {
            pointer += c;
        }
    }
}
