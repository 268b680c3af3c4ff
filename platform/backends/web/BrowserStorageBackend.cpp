#include "platform/backends/web/BrowserStorageBackend.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/services/Log.h"

namespace {

constexpr const char* kMemoryOnly = "; values live in memory for this run and will not be saved";

// {"format": 1, "values": {"<key>": ["i", 5] | ["f", <float bits>] | ["s", "text"]}}
constexpr int kFormat = 1;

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

std::optional<StoreValue> DecodeValue(const nlohmann::json& entry) {
    if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string()) return std::nullopt;
    const std::string& type = entry[0].get_ref<const std::string&>();
    const nlohmann::json& value = entry[1];
    if (type == "i" && value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        return StoreValue(static_cast<std::int32_t>(n));
    }
    if (type == "f" && value.is_number_unsigned()) {
        const auto bits = value.get<std::uint64_t>();
        if (bits > UINT32_MAX) return std::nullopt;
        return StoreValue(FromBits(static_cast<std::uint32_t>(bits)));
    }
    if (type == "s" && value.is_string()) return StoreValue(value.get<std::string>());
    return std::nullopt;
}

}  // namespace

std::string BrowserStorageBackend::Encode(const StoreSnapshot& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) entries[key] = EncodeValue(value);
    // Invalid UTF-8 in a string is kept as the replacement character rather than refused.
    return nlohmann::json{{"format", kFormat}, {"values", std::move(entries)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<StoreSnapshot> BrowserStorageBackend::Decode(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || root.size() != 2) return std::nullopt;
    const auto format = root.find("format");
    const auto entries = root.find("values");
    if (format == root.end() || !format->is_number_integer() || *format != kFormat) return std::nullopt;
    if (entries == root.end() || !entries->is_object()) return std::nullopt;
    StoreSnapshot values;
    for (const auto& [key, entry] : entries->items()) {
        std::optional<StoreValue> value = DecodeValue(entry);
        if (!value) return std::nullopt;
        values.emplace(key, std::move(*value));
    }
    return values;
}

BrowserStorageBackend::BrowserStorageBackend(TextStorage& storage, Log& log, std::string now)
    : _storage(storage), _log(log) {
    if (!_storage.IsAvailable()) {
        _log.Write(std::string("store: the browser's storage is switched off") + kMemoryOnly);
        return;
    }
    const std::optional<std::string> text = _storage.Get(kKey);
    if (!text) {
        _keeps = true;
        return;
    }
    if (std::optional<StoreSnapshot> values = Decode(*text)) {
        _values = std::move(*values);
        _keeps = true;
        return;
    }
    const std::string damage = std::string("store: the stored values under ") + kKey + " are damaged";
    // A counter when that name is taken, so an earlier damaged text is never overwritten.
    std::string aside = std::string(kKey) + ".damaged-" + now;
    for (int counter = 2; _storage.Get(aside); ++counter) {
        aside = std::string(kKey) + ".damaged-" + now + "-" + std::to_string(counter);
    }
    if (!_storage.Set(aside, *text)) {
        _log.Write(damage + " and cannot be kept aside" + kMemoryOnly);
        return;
    }
    _storage.Remove(kKey);
    _keeps = true;
    _log.Write(damage + "; kept them under " + aside + " and started an empty store");
}

StoreSnapshot BrowserStorageBackend::LoadAll() { return std::exchange(_values, {}); }

bool BrowserStorageBackend::Commit(const StoreBatch& batch, const StoreSnapshot& everything) {
    if (!_keeps) return false;
    if (batch.IsEmpty()) return true;
    if (!_storage.Set(kKey, Encode(everything))) {
        if (_fault == SaveFault::None) _log.Write("store: the browser refused to save the values (storage full or switched off)");
        _fault = SaveFault::Full;
        return false;
    }
    _fault = SaveFault::None;
    return true;
}
