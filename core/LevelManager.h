#pragma once
// The game scene's level: its number and the root of a built level. The
// starting number comes from the first source that applies: the
// administrator's chosen level (administrator mode with its load flag), the
// override profile's level, then the stored highest level (at least 1).
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AdminManager;
class Object;
struct OverrideSwitch;

class LevelManager : public Component {
public:
    AdminManager* adminManager = nullptr;            // scene reference
    const OverrideSwitch* overrideSwitch = nullptr;  // scene data; none: no override
    std::int32_t levelNo = 0;  // 0 until SetInitialLevel; an administrator or override level may be below 1

    void SetInitialLevel();
    // Advances the level and stores it as the highest level reached, unless
    // the override profile holds the level or the administrator keeps
    // loading the chosen one. The stored value is this level plus one, even
    // when a higher one was stored before.
    void IncrementLevel();
    // Destroys the built level's root, if there is one; it leaves the scene
    // at the end of the frame.
    void CleanUpLevel();

private:
    Ref<Object> _levelObject;  // empty while no level is built
};
