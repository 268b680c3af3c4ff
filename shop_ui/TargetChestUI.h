#pragma once
// The victory screen's chest that fills over a run of levels. A grey cover
// over the coloured chest shows the share of the run still to go; when the
// share falls below 0.1 the chest jumps, opens and pays ten coins as money
// images that fly to the money counter. Runs on the game clock.
#include <string>

#include "platform/scene/Component.h"

class Image;
class Object;
class RectTransform;

class TargetChestUI : public Component {
public:
    // Scene references and data.
    Image* grayChest = nullptr;  // the grey cover; its fill is the share still to go
    Object* coloredChest = nullptr;
    Object* openChest = nullptr;
    std::string moneyImageTemplate;                // template of one money image, a UI element
    RectTransform* moneySpawnPosition = nullptr;   // parent and starting point of the money images
    RectTransform* moneyTargetPosition = nullptr;  // where they fly: the money counter

    // Shows the closed chest and moves the cover's fill to `percentage`: at
    // once above 0.99, else over 0.75 s, and below 0.1 the chest opens
    // 0.25 s after the fill has arrived.
    void SetImagePercentage(float percentage);

private:
    void ReachedTarget();
    void SpawnMonies();
};
