#pragma once
// The store in the browser's storage: every value in one JSON text under
// one key ("coinboard-store"), rewritten whole by each commit, so a commit
// is kept entirely or not at all, and is kept across reloads and closed tabs
// once it returns. Floats are kept as their 32 bits, so they come back
// bit-exact.
//
// Stored text that cannot be read as a store is kept aside under
// "coinboard-store.damaged-<time>" (never deleted) and the store starts
// empty; when storage is off, or the damaged text cannot be kept aside,
// values live in memory for this run and every commit returns false. Each
// is reported as one log line.
#include <optional>
#include <string>

#include "platform/backends/web/TextStorage.h"
#include "platform/store/StoreBackend.h"

class Log;

class BrowserStorageBackend final : public StoreBackend {
public:
    static constexpr const char* kKey = "coinboard-store";

    // `storage` and `log` must outlive the backend. `now` names the time in
    // the key of a damaged text kept aside.
    BrowserStorageBackend(TextStorage& storage, Log& log, std::string now);

    StoreSnapshot LoadAll() override;
    bool Commit(const StoreBatch& batch, const StoreSnapshot& everything) override;
    SaveFault fault() const override { return _keeps ? _fault : SaveFault::Other; }

    // The text a snapshot is kept as, and the snapshot in a text (nullopt
    // when the text is not a store).
    static std::string Encode(const StoreSnapshot& values);
    static std::optional<StoreSnapshot> Decode(const std::string& text);

private:
    TextStorage& _storage;
    Log& _log;
    bool _keeps = false;
    StoreSnapshot _values;  // as loaded, until LoadAll()
    SaveFault _fault = SaveFault::None;
};
