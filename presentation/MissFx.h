#pragma once
// The "Miss" label of a coin the obstacle knocked off: it pops in just above
// the collision burst, rises a little and fades out over `duration` game
// seconds, then waits invisible (alpha 0) for the next miss. The label is a
// UI element held over this world object (the scene anchors it), so only
// this object moves and scales.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class PanelGroup;

class MissFx : public Component {
public:
    float duration = 0.9f;       // designer-set, game seconds
    PanelGroup* panel = nullptr;  // scene data: the label and its backing, faded as one

    // Starts the label at `position`, whether or not the last one has ended.
    void DoMissFx(math::Vec3 position);
};
