/*
 * Turns each typed key into a prefixed text key and passes the value to the engine's store. Typed
 * writes, resets included, go through the Set methods, which save at once unless a group is open.
 * Groups share one counter, so the store is saved when that count returns to 0.
 */
#include "core/Persistence.h"

#include <utility>
#include <vector>

#include "platform/engine/Engine.h"

namespace {

// The stored key of every typed key of one kind, made once, so that a typed
// read or write builds no text. A value the list does not name gets the bare
// prefix.
template <NamedEnum Key>
class StoredKeys {
public:
    explicit StoredKeys(std::string_view prefix) : _bare(prefix) {
        for (const EnumName<Key>& entry : EnumNamesOf(TypeTag<Key>{})) {
            // Entries are added only here. Of returns views into these strings, and a later
            // push_back could move them and leave those views dangling.
            _keys.push_back({entry.value, _bare + std::string(entry.name)});
        }
    }

    std::string_view Of(Key key) const {
        for (const auto& [value, stored] : _keys) {
            if (value == key) return stored;
        }
        return _bare;
    }

private:
    std::string _bare;
    std::vector<std::pair<Key, std::string>> _keys;
};

}  // namespace

void Persistence::SetBool(KeyForBool key, bool value) {
    Store().SetInt(StringKeyForPersistenceKey(key), value ? 1 : 0);
    SaveUnlessGrouped();
}

bool Persistence::GetBool(KeyForBool key) { return Store().GetInt(StringKeyForPersistenceKey(key), 0) != 0; }

void Persistence::ResetBool(KeyForBool key) { SetBool(key, false); }

void Persistence::SetInt(KeyForInt key, std::int32_t value) {
    Store().SetInt(StringKeyForPersistenceKey(key), value);
    SaveUnlessGrouped();
}

std::int32_t Persistence::GetInt(KeyForInt key) { return Store().GetInt(StringKeyForPersistenceKey(key), 0); }

void Persistence::ResetInt(KeyForInt key) { SetInt(key, 0); }

void Persistence::SetFloat(KeyForFloat key, float value) {
    Store().SetFloat(StringKeyForPersistenceKey(key), value);
    SaveUnlessGrouped();
}

float Persistence::GetFloat(KeyForFloat key) { return Store().GetFloat(StringKeyForPersistenceKey(key), 0.0f); }

void Persistence::ResetFloat(KeyForFloat key) { SetFloat(key, 0.0f); }

void Persistence::SetString(KeyForString key, std::string_view value) {
    Store().SetString(StringKeyForPersistenceKey(key), value);
    SaveUnlessGrouped();
}

std::string Persistence::GetString(KeyForString key) { return Store().GetString(StringKeyForPersistenceKey(key), {}); }

void Persistence::ResetString(KeyForString key) { SetString(key, {}); }

// Goes through the names tables, so a key missing from its table would keep its value. Outside a
// SaveGroup each of the 16 writes saves by itself; a caller's open group joins them into one save.
void Persistence::Reset() {
    for (const EnumName<KeyForBool>& entry : EnumNamesOf(TypeTag<KeyForBool>{})) SetBool(entry.value, false);
    for (const EnumName<KeyForInt>& entry : EnumNamesOf(TypeTag<KeyForInt>{})) SetInt(entry.value, 0);
    for (const EnumName<KeyForFloat>& entry : EnumNamesOf(TypeTag<KeyForFloat>{})) SetFloat(entry.value, 0.0f);
    for (const EnumName<KeyForString>& entry : EnumNamesOf(TypeTag<KeyForString>{})) ResetString(entry.value);
}

std::string_view Persistence::StringKeyForPersistenceKey(KeyForBool key) {
    // Built on the first call and kept from then on, so later calls only search the list.
    static const StoredKeys<KeyForBool> keys("KEY_BOOL_");
    return keys.Of(key);
}

std::string_view Persistence::StringKeyForPersistenceKey(KeyForInt key) {
    static const StoredKeys<KeyForInt> keys("KEY_INT_");
    return keys.Of(key);
}

std::string_view Persistence::StringKeyForPersistenceKey(KeyForFloat key) {
    static const StoredKeys<KeyForFloat> keys("KEY_FLOAT_");
    return keys.Of(key);
}

std::string_view Persistence::StringKeyForPersistenceKey(KeyForString key) {
    static const StoredKeys<KeyForString> keys("KEY_STRING_");
    return keys.Of(key);
}

// Fetched on each access, not kept, so no reference to an earlier engine's store lingers.
KeyValueStore& Persistence::Store() { return Engine::Current().store(); }

void Persistence::SaveUnlessGrouped() {
    if (_openSaveGroups == 0) Store().Save();
}

Persistence::SaveGroup::SaveGroup() { ++_openSaveGroups; }

// Two nested groups take the count from 2 to 1 to 0, and only the last step saves, even if nothing
// was written. This also runs when an exception unwinds the scope, so writes made before it are
// saved too.
Persistence::SaveGroup::~SaveGroup() {
    if (--_openSaveGroups == 0) Store().Save();
}
