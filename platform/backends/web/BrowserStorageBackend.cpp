/*
 * Turns a snapshot of values into one JSON text and back, and decides at construction whether this
 * run may write to the storage at all. The constructor reads and decodes the text once, and its
 * outcome sets _keeps, which Commit checks before anything else and nothing changes afterwards.
 * LoadAll then hands over what was decoded, and each non-empty Commit encodes the whole snapshot
 * again. Encode and Decode must agree on the tags and the format number, since a text that Decode
 * does not recognise is moved aside as damaged.
 */
#include "platform/backends/web/BrowserStorageBackend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"

namespace {

constexpr const char* kMemoryOnly = "; values live in memory for this run and will not be saved";

// {"format": 1, "values": {"<key>": ["i", 5] | ["f", <float bits>] | ["s", "text"]}}
constexpr int kFormat = 1;

// Going through the bits avoids decimal rounding and also carries NaN and infinity, which JSON
// numbers cannot express. For example, 1.0f is stored as 1065353216.
std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FromBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

nlohmann::json EncodeValue(const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return nlohmann::json::array({"i", *i});
    if (const auto* f = std::get_if<float>(&value)) return nlohmann::json::array({"f", BitsOf(*f)});
    return nlohmann::json::array({"s", std::get<std::string>(value)});
}

// An int entry as its nearest 32-bit value, with a line in oddEntries when that differs.
std::int32_t ClampedInt(const std::string& key, const nlohmann::json& value, std::vector<std::string>& oddEntries) {
    // The text's integers are unsigned or signed 64-bit; each is compared as itself, since an
    // unsigned one read as signed could wrap.
    std::int32_t clamped = 0;
    bool fits = false;
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        fits = n <= INT32_MAX;
        clamped = static_cast<std::int32_t>(std::min<std::uint64_t>(n, INT32_MAX));
    } else {
        // The parser makes only negative integers signed, so this branch handles the lower bound:
        // -3000000000 reads as -2147483648, while 3000000000 takes the branch above and reads as
        // 2147483647.
        const auto n = value.get<std::int64_t>();
        clamped = static_cast<std::int32_t>(std::clamp<std::int64_t>(n, INT32_MIN, INT32_MAX));
        fits = n == clamped;
    }
    if (!fits) {
        oddEntries.push_back("store: the stored int \"" + key + "\" (" + value.dump() + ") is beyond 32 bits; it reads as " +
                             std::to_string(clamped));
    }
    return clamped;
}

// One stored entry, or nullopt (with a line in oddEntries) when it has the wrong shape or type.
std::optional<StoreValue> DecodeValue(const std::string& key, const nlohmann::json& entry,
                                      std::vector<std::string>& oddEntries) {
    // The shape is checked before any indexing, because indexing a const JSON value that is not an
    // array throws.
    if (entry.is_array() && entry.size() == 2 && entry[0].is_string()) {
        const std::string& type = entry[0].get_ref<const std::string&>();
        const nlohmann::json& value = entry[1];
        // An integer too long for 64 bits is parsed as a floating-point number, so it fails this
        // test and reads as absent instead of being clamped.
        if (type == "i" && value.is_number_integer()) return StoreValue(ClampedInt(key, value, oddEntries));
        if (type == "f" && value.is_number_unsigned() && value.get<std::uint64_t>() <= UINT32_MAX) {
            return StoreValue(FromBits(static_cast<std::uint32_t>(value.get<std::uint64_t>())));
        }
        if (type == "s" && value.is_string()) return StoreValue(value.get<std::string>());
    }
    // Unknown tags end here too, as does a known tag with a value of another type, such as ["i",
    // "5"].
    oddEntries.push_back("store: the stored value of \"" + key +
                         "\" is not a 32-bit int, float or string; it reads as absent");
    return std::nullopt;
}

// Whether the text's format is one a later version of the game wrote.
bool IsNewerFormat(const nlohmann::json& format) {
    // Compared unsigned, because a format above the signed 64-bit range would turn negative when
    // read as signed and pass for a damaged text.
    if (format.is_number_unsigned()) return format.get<std::uint64_t>() > static_cast<std::uint64_t>(kFormat);
    return format.get<std::int64_t>() > kFormat;
}

}  // namespace

std::string BrowserStorageBackend::Encode(const StoreSnapshot& values) {
    // Starts as an object so that an empty snapshot is written as {}; a default JSON value would
    // be null, which Decode rejects as not a store.
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) entries[key] = EncodeValue(value);
    // Invalid UTF-8 in a string is kept as the replacement character rather than refused.
    return nlohmann::json{{"format", kFormat}, {"values", std::move(entries)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

BrowserStorageBackend::Decoded BrowserStorageBackend::Decode(const std::string& text) {
    Decoded decoded;
    // With exceptions turned off, malformed text gives a discarded value, which is not an object,
    // so it leaves as NotAStore like the other early returns.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) return decoded;
    const auto format = root.find("format");
    if (format == root.end() || !format->is_number_integer()) return decoded;
    // Tested before "values" is looked at, so a newer format may lay out the rest differently and
    // still be recognised. Format 2 is Newer; format 0 falls through and is NotAStore.
    if (IsNewerFormat(*format)) {
        decoded.kind = Decoded::Kind::Newer;
        return decoded;
    }
    const auto entries = root.find("values");
    if (*format != kFormat || entries == root.end() || !entries->is_object()) return decoded;
    decoded.kind = Decoded::Kind::Store;
    for (const auto& [key, entry] : entries->items()) {
        if (std::optional<StoreValue> value = DecodeValue(key, entry, decoded.oddEntries)) {
            decoded.values.emplace(key, std::move(*value));
        }
    }
    return decoded;
}

BrowserStorageBackend::BrowserStorageBackend(TextStorage& storage, Log& log, std::string now)
    : _storage(storage), _log(log) {
    // Must come before Get, which can also return nullopt for unreadable storage; that would pass
    // for a first run and turn saving on.
    if (!_storage.IsReadable()) {
        _fault = SaveFault::Other;
        _log.Write(std::string("store: the browser's storage is switched off") + kMemoryOnly);
        return;
    }
    const std::optional<std::string> text = _storage.Get(kKey);
    if (!text) {
        _keeps = true;
        return;
    }
    Decoded decoded = Decode(*text);
    switch (decoded.kind) {
        case Decoded::Kind::Store:
            for (const std::string& line : decoded.oddEntries) _log.Write(line);
            _values = std::move(decoded.values);
            _keeps = true;
            return;
        case Decoded::Kind::Newer:
            _newer = true;
            _fault = SaveFault::Other;
            _log.Write(std::string("store: the stored values under ") + kKey +
                       " were written by a newer version of the game; they are left as they are and nothing is saved");
            return;
        case Decoded::Kind::NotAStore:
            KeepAside(*text, now);
            return;
    }
}

void BrowserStorageBackend::KeepAside(const std::string& text, const std::string& now) {
    const std::string damage = std::string("store: the stored values under ") + kKey + " are damaged";
    // A counter when that name is taken, so an earlier damaged text is never overwritten.
    std::string aside = std::string(kKey) + ".damaged-" + now;
    // The first clash gets the suffix "-2", the next "-3", until a name is free.
    for (int counter = 2; _storage.Get(aside); ++counter) {
        aside = std::string(kKey) + ".damaged-" + now + "-" + std::to_string(counter);
    }
    // If this fails, _keeps stays false, so no later commit overwrites the damaged text still
    // under kKey.
    if (!_storage.Set(aside, text)) {
        // The browser refused the copy, which is what a full storage does.
        _fault = SaveFault::Full;
        _log.Write(damage + " and cannot be kept aside" + kMemoryOnly);
        return;
    }
    // Removed only once the copy is stored; the other order could lose the text.
    _storage.Remove(kKey);
    _keeps = true;
    _log.Write(damage + "; kept them under " + aside + " and started an empty store");
}

// Moves the values out, so a second call returns an empty snapshot.
StoreSnapshot BrowserStorageBackend::LoadAll() { return std::exchange(_values, {}); }

bool BrowserStorageBackend::Commit(const StoreBatch& batch, const StoreSnapshot& everything) {
    if (!_keeps) return false;
    // An empty batch succeeds without touching the storage or the fault.
    if (batch.IsEmpty()) return true;
    if (!_storage.Set(kKey, Encode(everything))) {
        // Only the first refusal in a row is logged: three refusals and then a success give two
        // lines, this one and the one below.
        if (_fault == SaveFault::None) {
            _log.Write("store: the browser refused to save the values (its storage for the page is full); "
                       "the last saved values are kept and saving is tried again with each change");
        }
        _fault = SaveFault::Full;
        return false;
    }
    if (_fault != SaveFault::None) _log.Write("store: the browser saves the values again");
    _fault = SaveFault::None;
    return true;
}
