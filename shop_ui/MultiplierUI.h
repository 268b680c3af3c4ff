#pragma once
// The victory screen's swinging arrow: it swings between +90 and -90
// degrees through 0, two seconds a swing, until the claim button is
// pressed; the angle then decides how many coins (1 to 11) fly to the money
// counter as money images. Runs on the game clock.
#include <string>

#include "platform/scene/Component.h"

class Button;
class RectTransform;
class Transform;

class MultiplierUI : public Component {
public:
    // Scene references and data.
    Button* claimButton = nullptr;  // its control is enabled here until a claim
    Transform* arrow = nullptr;
    std::string moneyImageTemplate;                // template of one money image, a UI element
    RectTransform* moneySpawnPosition = nullptr;   // parent and starting point of the money images
    RectTransform* moneyTargetPosition = nullptr;  // where they fly: the money counter

    // Coins for an arrow at `zDegrees` about its z axis: 11 in the middle,
    // one less for each 9 degrees either way, 1 at the ends. An angle past
    // the ends, or a hair past a step, as a rotation read back gives it,
    // pays as the end or the step does.
    static int CoinCount(float zDegrees);

    // Restarts the swing from +90 degrees and brings the claim button in.
    void StartRotatingArrow();
    // Stops the arrow, pays for its angle and takes the claim button away;
    // presses after the first do nothing until the next StartRotatingArrow.
    void ClickedClaimButton();

private:
    void SpawnMonies(int moneyCount);
};
