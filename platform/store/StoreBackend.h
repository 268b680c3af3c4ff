#pragma once
// What keeps a KeyValueStore's values between runs. A backend is asked for
// everything once, when the store opens, and then for batches of changes,
// each applied whole or not at all. Backends: MemoryBackend (tests and the
// fallback when nothing can be written), SqliteBackend (desktop file).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

using StoreValue = std::variant<std::int32_t, float, std::string>;

// Every key with its value, as kept by a backend.
using StoreSnapshot = std::map<std::string, StoreValue, std::less<>>;

// The changes of one Save(): the newest value of each changed key, or an
// empty optional for a deleted key. When deleteAllFirst is set, every key the
// backend keeps is removed before the changes are applied.
struct StoreBatch {
    bool deleteAllFirst = false;
    std::map<std::string, std::optional<StoreValue>, std::less<>> changes;

    bool IsEmpty() const { return !deleteAllFirst && changes.empty(); }
};

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // Every value kept so far. Called once, when the store opens.
    virtual StoreSnapshot LoadAll() = 0;

    // Applies the batch as one unit. True means the whole batch is kept and
    // survives the process being killed from now on; false means none of it
    // is (the backend has logged why, unless it never keeps anything).
    // An empty batch returns whether the backend keeps anything at all.
    virtual bool Commit(const StoreBatch& batch) = 0;
};
