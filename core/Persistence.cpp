#include "core/Persistence.h"

#include "platform/engine/Engine.h"

namespace {

template <NamedEnum Key>
std::string KeyWithPrefix(std::string_view prefix, Key key) {
    std::string stored(prefix);
    stored += NameOf(key);
    return stored;
}

}  // namespace

void Persistence::SetBool(KeyForBool key, bool value) {
    Store().SetInt(StringKeyForPersistenceKey(key), value ? 1 : 0);
    Store().Save();
}

bool Persistence::GetBool(KeyForBool key) { return Store().GetInt(StringKeyForPersistenceKey(key), 0) != 0; }

void Persistence::ResetBool(KeyForBool key) { SetBool(key, false); }

void Persistence::SetInt(KeyForInt key, std::int32_t value) {
    Store().SetInt(StringKeyForPersistenceKey(key), value);
    Store().Save();
}

std::int32_t Persistence::GetInt(KeyForInt key) { return Store().GetInt(StringKeyForPersistenceKey(key), 0); }

void Persistence::ResetInt(KeyForInt key) { SetInt(key, 0); }

void Persistence::SetString(KeyForString key, std::string_view value) {
    Store().SetString(StringKeyForPersistenceKey(key), value);
    Store().Save();
}

std::string Persistence::GetString(KeyForString key) { return Store().GetString(StringKeyForPersistenceKey(key), {}); }

void Persistence::ResetString(KeyForString key) { SetString(key, {}); }

void Persistence::Reset() {
    for (const EnumName<KeyForBool>& entry : EnumNamesOf(TypeTag<KeyForBool>{})) SetBool(entry.value, false);
    for (const EnumName<KeyForInt>& entry : EnumNamesOf(TypeTag<KeyForInt>{})) SetInt(entry.value, 0);
    for (const EnumName<KeyForString>& entry : EnumNamesOf(TypeTag<KeyForString>{})) ResetString(entry.value);
}

std::string Persistence::StringKeyForPersistenceKey(KeyForBool key) { return KeyWithPrefix("KEY_BOOL_", key); }

std::string Persistence::StringKeyForPersistenceKey(KeyForInt key) { return KeyWithPrefix("KEY_INT_", key); }

std::string Persistence::StringKeyForPersistenceKey(KeyForString key) { return KeyWithPrefix("KEY_STRING_", key); }

KeyValueStore& Persistence::Store() { return Engine::Current().store(); }
