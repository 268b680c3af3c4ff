#pragma once
// Loads one record from JSON text, by the record's field list. The record
// starts as a freshly made T, so fields left out keep their initial values.
#include <string_view>
#include <utility>

#include "platform/data/FieldList.h"
#include "platform/data/JsonPath.h"
#include "platform/data/JsonReader.h"
#include "platform/data/LoadResult.h"
#include "platform/data/ParseJson.h"
#include "platform/data/TypeTag.h"

// `fileName` names the text in messages ("items.json").
template <DescribedRecord T>
LoadResult<T> LoadJson(std::string_view text, std::string_view fileName) {
    LoadResult<nlohmann::json> document = ParseJson(text, fileName);
    if (!document) return document.error();
    T record{};
    JsonReader reader(fileName);
    if (auto fault = reader.Run([&](JsonReader& walker) { walker.Read(document.value(), record, JsonPath()); }))
        return *std::move(fault);
    return {std::move(record), reader.TakeNames()};
}
