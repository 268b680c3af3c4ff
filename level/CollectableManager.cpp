/*
 * Indexes the scene's collectable records by type at creation, then copies the matching template
 * for each collectable asked for. Both prefab lookups go through DataForType, which throws for a
 * type without a record, so after a data fault has emptied the map every creation stops there. One
 * running index names the copies and staggers their bobbing.
 */
#include "level/CollectableManager.h"

#include <cmath>
#include <string>

#include "level/Collectable.h"
#include "level/CollectableAnimator.h"
#include "level/CollectableData.h"
#include "level/LevelDataError.h"
#include "platform/engine/Engine.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/services/Log.h"

namespace {

std::string TypeName(CollectableType type) {
    const std::string_view name = NameOf(type);
    // A value without a listed name is shown as its number, so the message still identifies it.
    return name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name);
}

}  // namespace

void CollectableManager::OnCreate() {
    _collectableDataDictionary.clear();
    for (std::size_t i = 0; i < collectableDataList.size(); ++i) {
        const CollectableData* data = collectableDataList[i];
        std::string fault;
        // The null test comes first because the next branch reads the record's type. On a repeat,
        // emplace adds nothing and reports false.
        if (data == nullptr) {
            fault = "entry " + std::to_string(i) + " of collectableDataList is empty";
        } else if (!_collectableDataDictionary.emplace(data->type, data).second) {
            fault = "collectableDataList holds a second record of type " + TypeName(data->type);
        }
        if (!fault.empty()) {
            engine().log().Write("level: collectable manager '" + object().name() + "': " + fault +
                                 "; it makes no collectables");
            // Drops the records accepted before the fault too, so no partly filled map is used.
            _collectableDataDictionary.clear();
            return;
        }
    }
}

void CollectableManager::CreateCollectable(CollectableType type, math::Vec3 position, Transform& levelTransform) {
    const std::string& prefab = PrefabForType(type);
    // Tested before copying, so this failure leaves no object to remove.
    if (!engine().templates().Has(prefab))
        throw LevelDataError("the collectablePrefab \"" + prefab + "\" of type " + TypeName(type) +
                             " is not a template");
    Object& copy = engine().templates().Copy(prefab, scene(), &levelTransform);
    // Set in world space once the copy has its parent, so the parent's own placement does not
    // shift it.
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(math::Identity);
    copy.SetName(prefab + " " + std::to_string(_index));
    auto* collectable = copy.GetComponent<Collectable>();
    auto* animator = copy.GetComponentInChildren<CollectableAnimator>();
    if (collectable == nullptr || animator == nullptr) {
        scene().Destroy(copy);
        throw LevelDataError("collectable template \"" + prefab + "\" has no " +
                             (collectable == nullptr ? "Collectable on its root" : "CollectableAnimator"));
    }
    collectable->gameDirector = gameDirector;
    // Must be set before the animator's first frame, when it is read once. Index 7 gives 7 % 5 = 2
    // and a ratio of 0.4, which delays a 0.5 second bob by 0.2 seconds.
    animator->levitationDelayRatio = static_cast<float>(_index % 5) / 5.0f;
    // Reached only by a complete copy, so a failed one uses up no number.
    _index = _index + 1;
}

const std::string& CollectableManager::DestructionPSPrefabForType(CollectableType type) const {
    return DataForType(type).destructionPSPrefab.name;
}

const CollectableData& CollectableManager::DataForType(CollectableType type) const {
    auto found = _collectableDataDictionary.find(type);
    if (found == _collectableDataDictionary.end())
        throw LevelDataError("collectable manager '" + object().name() + "' has no record of type " + TypeName(type));
    return *found->second;
}

const std::string& CollectableManager::PrefabForType(CollectableType type) const {
    return DataForType(type).collectablePrefab.name;
}
