#pragma once
// Keeps the store's values in memory. Commits land in a storage map that a
// test may share between backends: a second store built over the same
// storage sees what the first one saved, like a game started again.
// A run-only backend keeps nothing: it loads what it was given and refuses
// every commit, so Save() returns false (the fallback when no file can be
// written), with the fault it was made with.
#include <memory>

#include "platform/store/StoreBackend.h"

class MemoryBackend final : public StoreBackend {
public:
    explicit MemoryBackend(std::shared_ptr<StoreSnapshot> storage = std::make_shared<StoreSnapshot>());

    // Loads `initial`, keeps nothing; fault() is `why` from the start.
    static std::unique_ptr<MemoryBackend> RunOnly(StoreSnapshot initial = {}, SaveFault why = SaveFault::Other);

    StoreSnapshot LoadAll() override;
    bool Commit(const StoreBatch& batch, const StoreSnapshot& everything) override;
    SaveFault fault() const override { return _fault; }

private:
    std::shared_ptr<StoreSnapshot> _storage;
    SaveFault _fault = SaveFault::None;  // anything but None: keeps nothing
};
