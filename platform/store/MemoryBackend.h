#pragma once
// Keeps the store's values in memory. Commits land in a storage map that a
// test may share between backends: a second store built over the same
// storage sees what the first one saved, like a game started again.
// A run-only backend keeps nothing: it loads what it was given and refuses
// every commit, so Save() returns false (the fallback when no file can be
// written).
#include <memory>

#include "platform/store/StoreBackend.h"

class MemoryBackend final : public StoreBackend {
public:
    explicit MemoryBackend(std::shared_ptr<StoreSnapshot> storage = std::make_shared<StoreSnapshot>());

    // Loads `initial`, keeps nothing.
    static std::unique_ptr<MemoryBackend> RunOnly(StoreSnapshot initial = {});

    StoreSnapshot LoadAll() override;
    bool Commit(const StoreBatch& batch) override;

private:
    std::shared_ptr<StoreSnapshot> _storage;
    bool _keeps = true;
};
