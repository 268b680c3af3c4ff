#pragma once
// Walks one parsed JSON document into a record by the record's field list,
// checking each value against the member it fills, and notes the asset names
// the document declares and refers to. The first fault stops the walk; Run()
// hands it back as a DataError with the file, the JSON path and what was
// expected. Values a member may hold:
//   bool; integers of at most 32 bits; float, double; std::string;
//   enums by value name (EnumNames.h); NameRef<Kind> (a name, noted for
//   resolution); std::vector<V>; std::map<std::string, V> (keys are names);
//   records with a field list (FieldList.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/DataError.h"
#include "platform/data/EnumNames.h"
#include "platform/data/JsonPath.h"
#include "platform/data/NameRef.h"
#include "platform/data/NameUse.h"
#include "platform/data/TypeTag.h"

// Allowed values of a number field, both ends included. On an array or map
// field it applies to every number in it.
struct InRange {
    double min;
    double max;
};

template <typename T>
inline constexpr bool kIsVector = false;
template <typename V>
inline constexpr bool kIsVector<std::vector<V>> = true;

template <typename T>
inline constexpr bool kIsNameMap = false;
template <typename V>
inline constexpr bool kIsNameMap<std::map<std::string, V>> = true;

class JsonReader {
public:
    // `fileName` is only used in messages; it must outlive the reader.
    explicit JsonReader(std::string_view fileName) : _fileName(fileName) {}

    // Runs walk(*this); returns the fault that stopped it, if one did.
    template <typename Walk>
    std::optional<DataError> Run(Walk&& walk);

    // Fills `value` from `json`, found at `at`.
    template <typename T>
    void Read(const nlohmann::json& json, T& value, const JsonPath& at, const InRange* range = nullptr);

    // Notes that `name`, written at `at`, names an asset of `kind`.
    void Declare(std::string_view kind, std::string name, const JsonPath& at);
    // Every name noted so far; the reader keeps none.
    NameUses TakeNames() { return std::move(_names); }

    // Stop the walk with a fault at `at`.
    [[noreturn]] void Fail(const JsonPath& at, std::string message) const;
    void ExpectObject(const nlohmann::json& json, const JsonPath& at) const;

    // Message pieces: "\"text\"" with JSON escapes; "one of \"a\", \"b\"".
    static std::string Quoted(std::string_view text);
    static std::string OneOf(std::span<const std::string_view> choices);

private:
    struct Fault {
        DataError error;
    };

    void ExpectArray(const nlohmann::json& json, const JsonPath& at) const;
    bool ReadBool(const nlohmann::json& json, const JsonPath& at) const;
    std::int64_t ReadInteger(const nlohmann::json& json, const JsonPath& at, std::int64_t min, std::int64_t max) const;
    double ReadNumber(const nlohmann::json& json, const JsonPath& at, double min, double max) const;
    const std::string& ReadString(const nlohmann::json& json, const JsonPath& at) const;
    std::string ReadName(const nlohmann::json& json, const JsonPath& at) const;
    [[noreturn]] void FailEnum(const nlohmann::json& json, const JsonPath& at,
                               std::span<const std::string_view> names) const;

    template <NamedEnum E>
    E ReadEnum(const nlohmann::json& json, const JsonPath& at) const;

    std::string_view _fileName;
    NameUses _names;
};

template <typename Walk>
std::optional<DataError> JsonReader::Run(Walk&& walk) {
    try {
        walk(*this);
    } catch (const Fault& fault) {
        return fault.error;
    }
    return std::nullopt;
}

template <typename T>
void JsonReader::Read(const nlohmann::json& json, T& value, const JsonPath& at, const InRange* range) {
    if constexpr (std::is_same_v<T, bool>) {
        value = ReadBool(json, at);
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= 4, "integer fields hold at most 32 bits");
        double min = std::numeric_limits<T>::min();
        double max = std::numeric_limits<T>::max();
        if (range != nullptr) {
            min = std::max(min, range->min);
            max = std::min(max, range->max);
        }
        value = static_cast<T>(ReadInteger(json, at, static_cast<std::int64_t>(std::ceil(min)),
                                           static_cast<std::int64_t>(std::floor(max))));
    } else if constexpr (std::is_floating_point_v<T>) {
        double min = std::numeric_limits<T>::lowest();
        double max = std::numeric_limits<T>::max();
        if (range != nullptr) {
            min = std::max(min, range->min);
            max = std::min(max, range->max);
        }
        value = static_cast<T>(ReadNumber(json, at, min, max));
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = ReadString(json, at);
    } else if constexpr (NamedEnum<T>) {
        value = ReadEnum<T>(json, at);
    } else if constexpr (kIsNameRef<T>) {
        value.name = ReadName(json, at);
        _names.referenced.push_back({std::string(T::kind), value.name, std::string(_fileName), at.Pointer()});
    } else if constexpr (kIsVector<T>) {
        ExpectArray(json, at);
        value.clear();
        value.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            Read(json[i], item, JsonPath(at, i), range);
            value.push_back(std::move(item));
        }
    } else if constexpr (kIsNameMap<T>) {
        ExpectObject(json, at);
        value.clear();
        for (const auto& [key, item] : json.get_ref<const nlohmann::json::object_t&>())
            Read(item, value[key], JsonPath(at, key), range);
    } else if constexpr (DescribedRecord<T>) {
        FieldsOf(TypeTag<T>{}).Read(*this, json, value, at);
    } else {
        static_assert(!sizeof(T*), "a member's type must be one that JsonReader reads (see its header)");
    }
}

template <NamedEnum E>
E JsonReader::ReadEnum(const nlohmann::json& json, const JsonPath& at) const {
    if (json.is_string()) {
        if (std::optional<E> value = FindEnumValue<E>(json.get_ref<const std::string&>())) return *value;
    }
    std::vector<std::string_view> names;
    for (const EnumName<E>& entry : std::span<const EnumName<E>>(EnumNamesOf(TypeTag<E>{})))
        names.push_back(entry.name);
    FailEnum(json, at, names);
}
