#pragma once
// The tutorial's blocker (its `blockImage`): while it is active, a cover
// lies over each shop button the tutorial has locked, so the one button to
// press stands out. The covers only show: a locked button under one still
// answers a press with its own refusal. The board and the rest of the
// screen stay uncovered and take touches as usual.
#include <vector>

#include "platform/scene/Component.h"

class Object;
class UpgradeButton;

class TutorialBlocker : public Component {
public:
    struct Cover {
        UpgradeButton* button = nullptr;  // scene: a shop button
        Object* cover = nullptr;          // scene: its cover, a child of the button, inactive at the start
    };
    std::vector<Cover> covers;

    // Each cover shows while its button is locked for the tutorial.
    void OnFrame() override;
    // Every cover hidden with the blocker.
    void OnDisabledInHierarchy() override;
};
