#pragma once
// The persistent key-value store: a flat map from text keys to 32-bit ints,
// floats and strings. Reads come from memory; writes are kept in memory
// until Save() hands them to the backend. When Save() returns true they
// survive the process being killed; surviving a power cut is up to the
// backend (the desktop file: within about a second). A key holds one type
// at a time; a get of another type, or of an absent key, returns the
// caller's default.
//
// Front ends get one from OpenFileStore() (platform/store/FileStore.h);
// tests build one over a MemoryBackend.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreBackend.h"

class KeyValueStore {
public:
    // Takes the backend that keeps the values between runs; loads them now.
    explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);
    ~KeyValueStore();

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    // Every key with its value as reads see them now, saved or not; valid
    // until the next change.
    const StoreSnapshot& values() const { return _values; }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one step. When it returns true the
    // changes survive the process being killed at any moment after. When it
    // returns false nothing of this step was written; the changes stay
    // pending and the next Save() tries them again. A store that could not
    // open its file (see OpenFileStore) returns false every time.
    bool Save();

    // Why saves are not kept now (None while they are): what the game tells
    // the player, through SaveFaultNotice.
    SaveFault saveFault() const;

    // Asks the backend to get every saved change onto the disk soon, without
    // waiting for it: when the app goes to the background or quits.
    void MakeDurableSoon();

private:
    void Record(std::string_view key, std::optional<StoreValue> value);
    void RecordPending(std::string_view key, std::optional<StoreValue> value);
    // Tops the spare entries up to one for every key, each with room for the
    // longest key, so that changes between two saves take no new entry while
    // the set of keys stays the same.
    void StockSpareChanges();

    std::unique_ptr<StoreBackend> _backend;
    StoreSnapshot _values;
    StoreBatch _pending;
    // The entries of saved batches, kept for the next changes, so that a
    // steady run of writes and saves allocates nothing.
    std::vector<decltype(StoreBatch::changes)::node_type> _spareChanges;
};
