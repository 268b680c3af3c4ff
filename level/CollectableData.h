#pragma once
// What one kind of collectable is made of (levels/collectables.json): its
// template, whose root carries a Collectable and whose root or a descendant
// carries a CollectableAnimator, and the particle template of its
// destruction. One record per type.
//
//     {"collectables": [{"type": "Coin", "collectablePrefab": "Coin", "destructionPSPrefab": "CoinBurst"}]}
#include <optional>
#include <string_view>
#include <vector>

#include "level/CollectableType.h"
#include "platform/data/Data.h"

struct CollectableData {
    CollectableType type = CollectableType::Coin;
    TemplateRef collectablePrefab;
    TemplateRef destructionPSPrefab;
};

inline const FieldList<CollectableData>& FieldsOf(TypeTag<CollectableData>) {
    static const FieldList<CollectableData> fields{
        Required("type", &CollectableData::type),
        Required("collectablePrefab", &CollectableData::collectablePrefab),
        Required("destructionPSPrefab", &CollectableData::destructionPSPrefab),
    };
    return fields;
}

// levels/collectables.json
struct CollectableDataList {
    std::vector<CollectableData> collectables;
};

inline const FieldList<CollectableDataList>& FieldsOf(TypeTag<CollectableDataList>) {
    static const FieldList<CollectableDataList> fields{
        Required("collectables", &CollectableDataList::collectables),
    };
    return fields;
}

// Faults the field list cannot see: a type listed twice.
std::optional<DataError> CheckCollectableRecords(const CollectableDataList& list, std::string_view fileName);
