#pragma once
// Typed access to the engine's persistent store under the keys of
// PersistenceKeys.h: "KEY_BOOL_", "KEY_INT_", "KEY_FLOAT_" or "KEY_STRING_"
// followed by the key's name. Every Set and Reset saves the whole store
// before it returns, so a typed write has left the game when the call ends:
// it survives the game being killed, and reaches the disk within about a
// second (what a power cut can take; see KeyValueStore). Writes under raw
// keys (through the store itself) wait for the next save.
//
// Typed writes made while a SaveGroup is open wait for the group: they are
// saved once, together, when the outermost group closes. A purchase keeps
// its charge and what it bought in one group, so no moment exists at which
// the one has left the game without the other.
//
// Absent keys read 0, false, 0.0 or empty text. A bool is stored as the
// integer 1 or 0 and reads true for any non-zero integer.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/PersistenceKeys.h"

class KeyValueStore;

class Persistence {
public:
    // Open for one call's work on the main thread; not copied or kept.
    class SaveGroup {
    public:
        SaveGroup();
        ~SaveGroup();
        SaveGroup(const SaveGroup&) = delete;
        SaveGroup& operator=(const SaveGroup&) = delete;
    };

    static void SetBool(KeyForBool key, bool value);
    static bool GetBool(KeyForBool key);
    static void ResetBool(KeyForBool key);

    static void SetInt(KeyForInt key, std::int32_t value);
    static std::int32_t GetInt(KeyForInt key);
    static void ResetInt(KeyForInt key);

    static void SetFloat(KeyForFloat key, float value);
    static float GetFloat(KeyForFloat key);
    static void ResetFloat(KeyForFloat key);

    static void SetString(KeyForString key, std::string_view value);
    static std::string GetString(KeyForString key);
    static void ResetString(KeyForString key);

    // Writes false, 0, 0.0 or empty text under every typed key, in declared
    // order. Raw keys (first-time grant, sound, vibration, discounts,
    // tutorial steps, slots) keep their values.
    static void Reset();

private:
    // The stored key; the text lives as long as the program.
    static std::string_view StringKeyForPersistenceKey(KeyForBool key);
    static std::string_view StringKeyForPersistenceKey(KeyForInt key);
    static std::string_view StringKeyForPersistenceKey(KeyForFloat key);
    static std::string_view StringKeyForPersistenceKey(KeyForString key);
    // The store of the running engine.
    static KeyValueStore& Store();
    // Saves now, or at the end of the open group.
    static void SaveUnlessGrouped();

    static inline int _openSaveGroups = 0;
};
