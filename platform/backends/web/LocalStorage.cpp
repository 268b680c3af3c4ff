#include "platform/backends/web/LocalStorage.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>

namespace {

// Every call is guarded: a browser with storage switched off throws on any
// use (or has no localStorage at all). Only a read is tried here: a full
// storage refuses writes but still holds the game's progress.
EM_JS(int, LocalStorageReadable, (), {
    try {
        return typeof window.localStorage.length === "number" ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

// A malloc'ed UTF-8 copy of the value, or 0 when absent or unreadable.
EM_JS(char*, LocalStorageGet, (const char* key), {
    let value = null;
    try {
        value = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
        return 0;
    }
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(int, LocalStorageSet, (const char* key, const char* value, int length), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value, length));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, LocalStorageRemove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

}  // namespace

bool LocalStorage::IsReadable() const { return LocalStorageReadable() != 0; }

std::optional<std::string> LocalStorage::Get(std::string_view key) const {
    // A string_view need not end in a zero byte, so the key is copied into a string that does.
    char* text = LocalStorageGet(std::string(key).c_str());
    if (text == nullptr) return std::nullopt;
    std::string value(text);
    // Pairs with the _malloc in LocalStorageGet, once the text has been copied.
    std::free(text);
    return value;
}

bool LocalStorage::Set(std::string_view key, std::string_view value) {
    const std::string text(value);
    return LocalStorageSet(std::string(key).c_str(), text.c_str(), static_cast<int>(text.size())) != 0;
}

void LocalStorage::Remove(std::string_view key) { LocalStorageRemove(std::string(key).c_str()); }
