#pragma once
// A coin or shield in a level: it vanishes when an object tagged "Player"
// touches it. Nothing else happens (no money, no effect).
#include "level/CollectableType.h"
#include "level/InteractableLevelObject.h"

class Collectable : public InteractableLevelObject {
public:
    CollectableType collectableType = CollectableType::Coin;

    void OnTriggerContactBegin(Collider& other) override;
};
