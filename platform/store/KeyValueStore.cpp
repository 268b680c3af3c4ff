/*
 * Answers reads from a map in memory and gathers writes in a batch that goes to the backend as one
 * step on Save. A set, or a delete of a present key, changes the map and the batch together, and
 * the batch holds just the latest change for a key. After a successful commit the batch's map
 * nodes become spares for later changes.
 */
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <utility>

// The backend must not be null. _values can load from it here because _backend is declared first
// and so is initialised first.
KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend)
    : _backend(std::move(backend)), _values(_backend->LoadAll()) {
    StockSpareChanges();
}

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) { Record(key, StoreValue(value)); }

void KeyValueStore::SetFloat(std::string_view key, float value) { Record(key, StoreValue(value)); }

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    Record(key, StoreValue(std::string(value)));
}

namespace {

// Null both for an absent key and for a value of another type. Nothing is converted: GetFloat on a
// key holding the int 3 returns the default.
template <typename T>
const T* Find(const StoreSnapshot& values, std::string_view key) {
    auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

// Sets key to value, making a copy of the key only when it is new.
template <typename Map, typename Value>
void Assign(Map& map, std::string_view key, Value&& value) {
    auto found = map.find(key);
    if (found != map.end()) {
        found->second = std::forward<Value>(value);
    } else {
        map.emplace(std::string(key), std::forward<Value>(value));
    }
}

}  // namespace

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const std::int32_t* value = Find<std::int32_t>(_values, key);
    return value ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(_values, key);
    return value ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(_values, key);
    return value ? *value : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void KeyValueStore::DeleteKey(std::string_view key) {
    // Every key the backend keeps is also in _values (loaded at open, or set
    // since), so a key absent here needs no delete in the backend either.
    if (HasKey(key)) Record(key, std::nullopt);
}

void KeyValueStore::DeleteAll() {
    // Changes pending so far are dropped, as the wipe would undo them. Set a, DeleteAll, set b
    // leaves a batch that clears the store and then writes b alone.
    _values.clear();
    _pending.changes.clear();
    _pending.deleteAllFirst = true;
}

bool KeyValueStore::Save() {
    if (!_backend->Commit(_pending, _values)) return false;
    while (!_pending.changes.empty()) _spareChanges.push_back(_pending.changes.extract(_pending.changes.begin()));
    // Reset only after a successful commit: left set, it would make the next save wipe what this
    // one wrote.
    _pending.deleteAllFirst = false;
    StockSpareChanges();
    return true;
}

SaveFault KeyValueStore::saveFault() const { return _backend->fault(); }

void KeyValueStore::MakeDurableSoon() { _backend->MakeDurableSoon(); }

void KeyValueStore::StockSpareChanges() {
    if (_spareChanges.size() >= _values.size()) return;
    std::size_t longest = 0;
    for (const auto& [key, value] : _values) longest = std::max(longest, key.size());
    _spareChanges.reserve(_values.size());
    for (auto& entry : _spareChanges) entry.key().reserve(longest);
    // Nodes can't be built on their own, so each is made in this scratch map and extracted at
    // once. The map is empty again after each round, which makes begin() the new entry.
    decltype(StoreBatch::changes) stock;
    while (_spareChanges.size() < _values.size()) {
        std::string key = std::to_string(_spareChanges.size());
        key.reserve(longest);
        stock.emplace(std::move(key), std::nullopt);
        _spareChanges.push_back(stock.extract(stock.begin()));
    }
}

void KeyValueStore::Record(std::string_view key, std::optional<StoreValue> value) {
    if (value) {
        Assign(_values, key, *value);
    } else {
        // Erasing needs a valid iterator, so an empty value may only come with a present key;
        // DeleteKey checks that first.
        _values.erase(_values.find(key));
    }
    RecordPending(key, std::move(value));
}

void KeyValueStore::RecordPending(std::string_view key, std::optional<StoreValue> value) {
    auto found = _pending.changes.find(key);
    if (found != _pending.changes.end()) {
        found->second = std::move(value);
    } else if (_spareChanges.empty()) {
        _pending.changes.emplace(std::string(key), std::move(value));
    } else {
        // A node's key can be changed only while it is outside a map. The insert below cannot meet
        // a duplicate, since the lookup above found none.
        auto entry = std::move(_spareChanges.back());
        _spareChanges.pop_back();
        entry.key().assign(key);  // in the text's old storage when it fits
        entry.mapped() = std::move(value);
        _pending.changes.insert(std::move(entry));
    }
}
