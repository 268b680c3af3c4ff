#pragma once
// What keeps a KeyValueStore's values between runs. A backend is asked for
// everything once, when the store opens, and then for batches of changes,
// each applied whole or not at all. Backends: MemoryBackend (tests and the
// fallback when nothing can be written), SqliteBackend (desktop file),
// BrowserStorageBackend (the page's storage).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "platform/store/SaveFault.h"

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

    // Applies the batch as one unit. True means the whole batch has reached
    // the operating system and survives the process being killed from now
    // on (a power cut is the backend's own promise: see each backend); false
    // means none of it is kept, and fault() says why. `everything` is every
    // key as it stands with the batch applied, for a backend that must write
    // all of it again (its file was deleted, it rewrites one text). An empty
    // batch returns whether the backend keeps anything at all.
    virtual bool Commit(const StoreBatch& batch, const StoreSnapshot& everything) = 0;

    // Why saves are not kept now: None after a commit that returned true,
    // and before the first commit of a backend that keeps values; the kind
    // of the latest refusal otherwise. A backend that never keeps anything
    // says so from the start. The backend logs one line when this changes,
    // not one per refused commit.
    virtual SaveFault fault() const = 0;

    // Asks that every commit so far reach the disk soon (the app went to the
    // background, or quits); never waits for it.
    virtual void MakeDurableSoon() {}
};
