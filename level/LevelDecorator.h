#pragma once
// The root of a theme's decorator template: at creation it collects every
// grid spawner on its object and below that is active in the hierarchy
// (depth first, in hierarchy order); the theme manager then tells it the
// level's length.
#include <vector>

#include "platform/scene/Component.h"

class GridObjectSpawner;
class MeshRenderer;

class LevelDecorator : public Component {
public:
    // Designer lists of the decorator's renderers that wear the level's
    // colour and the background colour; nothing in the game reads them.
    std::vector<MeshRenderer*> activeColoredRenderers;
    std::vector<MeshRenderer*> backgroundColoredRenderers;

    void OnCreate() override;

    // Sizes every spawner for `length` + 200 units (the decoration reaches
    // 200 units beyond the level's end) and fills it, in order. A spawner
    // fault stops with a LevelDataError.
    void UpdateLevelLength(float length);

private:
    std::vector<GridObjectSpawner*> _gridObjectSpawners;  // found at creation; they live under this object
};
