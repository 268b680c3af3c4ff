#pragma once
// Text values by key in the browser's storage (LocalStorage), or in memory
// for tests.
#include <optional>
#include <string>
#include <string_view>

class TextStorage {
public:
    virtual ~TextStorage() = default;
    // Whether the storage can be read at all: a browser with storage switched
    // off refuses every use, while a full one still reads.
    virtual bool IsReadable() const = 0;
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    // False when the browser refused the value (its quota is full, or storage is off).
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    virtual void Remove(std::string_view key) = 0;
};
