#pragma once
// The store in the browser's storage: every value in one JSON text under
// one key ("coinboard-store"), rewritten whole by each commit, so a commit
// is kept entirely or not at all, and is kept across reloads and closed tabs
// once it returns. Floats are kept as their 32 bits, so they come back
// bit-exact.
//
// The stored text is read whenever storage can be read, full or not; a
// commit the browser refuses leaves the text as it was and makes fault()
// Full until a commit is kept again. One entry of the wrong shape or type
// reads as absent, and an int beyond 32 bits as the nearest 32-bit value;
// every other entry is kept. A text that is not a store at all is kept aside
// under "coinboard-store.damaged-<time>" (never deleted) and the store
// starts empty. A text written by a newer version of the game is left as it
// is: nothing is read or written, and the page says so instead of playing
// (writtenByNewerVersion()). When storage is off, or a damaged text cannot
// be kept aside, values live in memory for this run and every commit
// returns false. Each of these is reported as one log line.
#include <string>
#include <vector>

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
    SaveFault fault() const override { return _fault; }

    // The stored text has a format newer than this build reads: the game must
    // not run over it (it would start empty and, once saves were let through,
    // overwrite the newer progress).
    bool writtenByNewerVersion() const { return _newer; }

    // The text a snapshot is kept as.
    static std::string Encode(const StoreSnapshot& values);

private:
    // What a stored text holds. For a store, `values` has every entry that
    // could be read and `oddEntries` a log line for each one that was read
    // as absent or clamped.
    struct Decoded {
        enum class Kind { Store, NotAStore, Newer } kind = Kind::NotAStore;
        StoreSnapshot values;
        std::vector<std::string> oddEntries;
    };
    static Decoded Decode(const std::string& text);

    void KeepAside(const std::string& text, const std::string& now);

    TextStorage& _storage;
    Log& _log;
    bool _keeps = false;
    bool _newer = false;
    StoreSnapshot _values;  // as loaded, until LoadAll()
    SaveFault _fault = SaveFault::None;
};
