#pragma once
// Makes the level's collectables from their records, one record per type.
// Every collectable made since the last reset gets the next index: it
// numbers the copy's name and staggers its bobbing (the fractional part of
// index / 5 of a bob's duration), so neighbours bob out of step.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "level/CollectableType.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class GameDirector;
class Transform;
struct CollectableData;

class CollectableManager : public Component {
public:
    GameDirector* gameDirector = nullptr;  // scene reference, handed to every collectable
    // Scene data, one record per type; the records outlive the scene.
    std::vector<const CollectableData*> collectableDataList;

    // Builds the type map. An empty entry or a type listed twice is a data
    // fault: it is logged and the map stays empty, so this component makes
    // nothing, while the rest of the scene starts as usual.
    void OnCreate() override;

    void ResetIndex() { _index = 0; }
    // Number of collectables made since the last reset.
    std::int32_t index() const { return _index; }

    // Copies the type's template at world `position` with identity rotation
    // under `levelTransform`, names it "<template> <index>", hands it the
    // director and staggers its animator. A type without a record, or a
    // template without its Collectable or CollectableAnimator, stops with a
    // LevelDataError (the copy is removed).
    void CreateCollectable(CollectableType type, math::Vec3 position, Transform& levelTransform);

    // The type's destruction effect template; a type without a record stops
    // with a LevelDataError. Valid as long as the records.
    const std::string& DestructionPSPrefabForType(CollectableType type) const;

private:
    const CollectableData& DataForType(CollectableType type) const;
    const std::string& PrefabForType(CollectableType type) const;

    std::map<CollectableType, const CollectableData*> _collectableDataDictionary;
    std::int32_t _index = 0;
};
