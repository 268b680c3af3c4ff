#pragma once
// Base of the level's objects that the player meets: collectables and
// obstacles. Each takes the scene's director at creation.
#include "platform/scene/Component.h"

class GameDirector;

class InteractableLevelObject : public Component {
public:
    float width = 1.0f;                    // across the track, world units
    GameDirector* gameDirector = nullptr;  // the scene's director, taken at creation; null without one

    void OnCreate() override;

    // Called by whatever fits the object to its segment.
    virtual void UpdateWidth(float updatedWidth);
};
