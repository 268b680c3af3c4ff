#pragma once
// What the store writer saves for each counter value, and the check that a
// store holds exactly one such save whole (never a mix of two).
#include <string>

#include "platform/store/KeyValueStore.h"

namespace writer {

inline constexpr const char* kCounter = "counter";

// Large enough that each save spans several pages and the log fills up,
// so that kills also land during checkpoints.
inline std::string Blob(int counter) { return std::string(16000, static_cast<char>('a' + counter % 26)); }

inline void Write(KeyValueStore& store, int counter) {
    store.SetInt(kCounter, counter);
    store.SetFloat("half", static_cast<float>(counter) * 0.5f);
    store.SetString("name", "save " + std::to_string(counter));
    store.SetString("blob", Blob(counter));
    if (counter % 2 == 0) {
        store.SetInt("even", counter);
    } else {
        store.DeleteKey("even");
    }
}

// Empty when the store holds the whole of one save (or nothing yet);
// otherwise what is wrong.
inline std::string CheckWhole(const KeyValueStore& store) {
    const int counter = store.GetInt(kCounter, 0);
    if (counter == 0) return store.HasKey("name") ? "keys without a counter" : "";
    if (store.GetFloat("half") != static_cast<float>(counter) * 0.5f) return "half does not match";
    if (store.GetString("name") != "save " + std::to_string(counter)) return "name does not match";
    if (store.GetString("blob") != Blob(counter)) return "blob does not match";
    if (store.HasKey("even") != (counter % 2 == 0)) return "even does not match";
    return "";
}

}  // namespace writer
