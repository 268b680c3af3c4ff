#pragma once
// How a record is written in JSON: an object whose keys are the record's
// fields. Keys the list does not name are faults, and so are missing
// required keys. A record takes part once FieldsOf(TypeTag<R>) returns its
// list, declared beside the record:
//
//     const FieldList<Item>& FieldsOf(TypeTag<Item>) {
//         static const FieldList<Item> fields{
//             Required("kind", &Item::kind, Declares{"items"}),
//             Required("price", &Item::price, InRange{0, 1e9}),
//             Optional("priceList", &Item::priceList, InRange{0, 1e9}),
//         };
//         return fields;
//     }
#include <initializer_list>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/data/JsonPath.h"
#include "platform/data/JsonReader.h"
#include "platform/data/RecordField.h"

template <typename Record>
class FieldList {
public:
    FieldList(std::initializer_list<RecordField<Record>> fields) : _fields(fields) {}

    // Fills `record` from the object `json`. Keys are checked before any
    // value, so an unknown key is reported even when a value is also wrong.
    void Read(JsonReader& reader, const nlohmann::json& json, Record& record, const JsonPath& at) const {
        reader.ExpectObject(json, at);
        const auto& object = json.get_ref<const nlohmann::json::object_t&>();
        for (const auto& entry : object)
            if (!HasKey(entry.first)) reader.Fail(JsonPath(at, entry.first), "unknown key; expected " + KeyChoices());
        for (const RecordField<Record>& field : _fields) {
            auto found = object.find(field.key());
            if (found != object.end()) {
                field.Read(reader, found->second, record, JsonPath(at, field.key()));
            } else if (field.required()) {
                reader.Fail(at, "missing required key " + JsonReader::Quoted(field.key()));
            }
        }
    }

private:
    bool HasKey(std::string_view key) const {
        for (const RecordField<Record>& field : _fields)
            if (field.key() == key) return true;
        return false;
    }

    std::string KeyChoices() const {
        std::vector<std::string_view> keys;
        for (const RecordField<Record>& field : _fields) keys.push_back(field.key());
        return JsonReader::OneOf(keys);
    }

    std::vector<RecordField<Record>> _fields;
};
