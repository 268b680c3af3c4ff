/*
 * Refuses a collectable list that names a type twice, reporting the first repeat by its place in
 * the data.
 */
#include "level/CollectableData.h"

#include <set>
#include <string>

std::optional<DataError> CheckCollectableRecords(const CollectableDataList& list, std::string_view fileName) {
    std::set<CollectableType> types;
    for (std::size_t i = 0; i < list.collectables.size(); ++i) {
        const CollectableType type = list.collectables[i].type;
        // The insert fails for a type already seen: Coin at entries 0 and 1 reports
        // /collectables/1/type.
        if (!types.insert(type).second)
            return DataError{std::string(fileName), "/collectables/" + std::to_string(i) + "/type",
                             "type \"" + std::string(NameOf(type)) + "\" already has a record; one record per type"};
    }
    return std::nullopt;
}
