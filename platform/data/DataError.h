#pragma once
// A fault in designer data: which file, where in it, and what was expected.
// `location` is a JSON pointer ("/items/2/price", empty for the whole
// document) or, for text that is not JSON, "line 3, column 7".
#include <string>

struct DataError {
    std::string file;
    std::string location;
    std::string message;

    // "items.json: /items/2/price: expected an integer, found a string"
    std::string Text() const;
};
