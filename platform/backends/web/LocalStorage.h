#pragma once
// The page's localStorage: written synchronously, kept across reloads and
// closed tabs for the page's origin.
#include "platform/backends/web/TextStorage.h"

class LocalStorage final : public TextStorage {
public:
    bool IsReadable() const override;
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
};
