#pragma once
// A place in a JSON document, built on the stack while a reader walks down.
// Each step points at its parent and views its key, so a step is valid only
// while its parent and the key's text live.
#include <cstddef>
#include <string>
#include <string_view>

class JsonPath {
public:
    JsonPath() = default;  // the whole document
    JsonPath(const JsonPath& parent, std::string_view key) : _parent(&parent), _key(key) {}
    JsonPath(const JsonPath& parent, std::size_t index) : _parent(&parent), _index(index), _isIndex(true) {}
    JsonPath(const JsonPath&) = delete;
    JsonPath& operator=(const JsonPath&) = delete;

    // As a JSON pointer: "" for the document, "/items/2/price"; "~" and
    // "/" inside keys are written "~0" and "~1".
    std::string Pointer() const;

    // Appends "/" and `key`, escaped as above.
    static void AppendToken(std::string& pointer, std::string_view key);

private:
    const JsonPath* _parent = nullptr;
    std::string_view _key;
    std::size_t _index = 0;
    bool _isIndex = false;
};
