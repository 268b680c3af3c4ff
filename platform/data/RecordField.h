#pragma once
// One key of a record's JSON object: the member it fills, whether it must be
// present, and an optional check. Made with Required() or Optional():
//
//     Required("price", &Item::price, InRange{0, 1e9})
//     Optional("colour", &Item::colour)   // absent: the member keeps its initial value
//     Required("kind", &Item::kind, Declares{"items"})
//
// Checks: InRange on a number member (or array or map of numbers); Declares
// on a string, enum or std::map<std::string, V> member, whose value (or
// keys) are then the names of assets of that kind, for NameRegistry.
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/EnumNames.h"
#include "platform/data/JsonPath.h"
#include "platform/data/JsonReader.h"

// The field's value names the record (or, on a map, its keys name the
// entries) as assets of `kind`. `kind` must outlive the field: a literal.
struct Declares {
    std::string_view kind;
};

struct NoCheck {};

template <typename Record>
class RecordField {
public:
    // What a field's reader reads its member and check from (see
    // FieldReader), as bytes. A plain function over these bytes rather than a
    // std::function: a std::function brings copy, destroy and run-time type
    // functions and names for each of the hundreds of kinds of field, which
    // the browser build downloads.
    struct Captured {
        alignas(double) unsigned char bytes[3 * sizeof(double)];
    };
    using Reader = void (*)(const Captured&, JsonReader&, const nlohmann::json&, Record&, const JsonPath&);

    RecordField(std::string_view key, bool required, Reader read, const Captured& captured)
        : _key(key), _required(required), _read(read), _captured(captured) {}

    const std::string& key() const { return _key; }
    bool required() const { return _required; }
    void Read(JsonReader& reader, const nlohmann::json& json, Record& record, const JsonPath& at) const {
        _read(_captured, reader, json, record, at);
    }

private:
    std::string _key;
    bool _required;
    Reader _read;
    Captured _captured;
};

template <typename T>
struct FieldLeaf {
    using type = T;
};
template <typename V>
struct FieldLeaf<std::vector<V>> : FieldLeaf<V> {};
template <typename V>
struct FieldLeaf<std::map<std::string, V>> : FieldLeaf<V> {};

// Reads one key's value into `member` of a record, then applies `check`.
template <typename Record, typename Member, typename Check>
struct FieldReader {
    Member Record::*member;
    Check check;

    static void Read(const typename RecordField<Record>::Captured& captured, JsonReader& reader,
                     const nlohmann::json& json, Record& record, const JsonPath& at) {
        FieldReader field;
        std::memcpy(&field, captured.bytes, sizeof field);
        Member& value = record.*field.member;
        if constexpr (std::is_same_v<Check, InRange>) {
            reader.Read(json, value, at, &field.check);
        } else {
            reader.Read(json, value, at);
        }
        if constexpr (std::is_same_v<Check, Declares>) {
            if constexpr (kIsNameMap<Member>) {
                for (const auto& entry : value) reader.Declare(field.check.kind, entry.first, JsonPath(at, entry.first));
            } else if constexpr (NamedEnum<Member>) {
                reader.Declare(field.check.kind, std::string(NameOf(value)), at);
            } else {
                reader.Declare(field.check.kind, value, at);
            }
        }
    }
};

template <typename Record, typename Member, typename Check>
RecordField<Record> MakeField(std::string_view key, Member Record::*member, bool required, Check check) {
    static_assert(std::is_same_v<Check, NoCheck> || std::is_same_v<Check, InRange> || std::is_same_v<Check, Declares>,
                  "a field's check is InRange or Declares");
    if constexpr (std::is_same_v<Check, InRange>) {
        using Leaf = typename FieldLeaf<Member>::type;
        static_assert(std::is_arithmetic_v<Leaf> && !std::is_same_v<Leaf, bool>, "InRange applies to numbers");
    }
    if constexpr (std::is_same_v<Check, Declares>) {
        static_assert(std::is_same_v<Member, std::string> || NamedEnum<Member> || kIsNameMap<Member>,
                      "Declares applies to a string, a named enum or a map keyed by name");
    }
    using Reader = FieldReader<Record, Member, Check>;
    static_assert(std::is_trivially_copyable_v<Reader> && sizeof(Reader) <= sizeof(typename RecordField<Record>::Captured),
                  "a field's member and check fit in its captured bytes");
    const Reader reader{member, check};
    typename RecordField<Record>::Captured captured{};
    std::memcpy(captured.bytes, &reader, sizeof reader);
    return RecordField<Record>(key, required, &Reader::Read, captured);
}

// A key that must be present.
template <typename Record, typename Member, typename Check = NoCheck>
RecordField<Record> Required(std::string_view key, Member Record::*member, Check check = {}) {
    return MakeField(key, member, true, check);
}

// A key that may be left out; the member then keeps the value it has in a
// freshly made record (its default member initialiser).
template <typename Record, typename Member, typename Check = NoCheck>
RecordField<Record> Optional(std::string_view key, Member Record::*member, Check check = {}) {
    return MakeField(key, member, false, check);
}
