#pragma once
// The money pop-up: "+" and the amount, shown where it is started, turned
// to face the camera rig (the director's camera placement manager). It rises half a unit over `duration` seconds of
// game time, keeps full size for the first 60 % of its life and shrinks to
// nothing over the rest; then it goes back to the pop-up pool, still
// active, at scale zero.
#include <cstdint>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class Label;

class MoneyFx : public Component {
public:
    float duration = 1.0f;     // designer-set, game seconds
    Label* moneyText = nullptr;  // scene data: on the pop-up

    // Starts the pop-up at `position`, whether it is new or taken from the pool.
    void DoMoneyFx(math::Vec3 position, std::int32_t moneyAmount);

    // "+850", "+1000", "+1.00K", "+2.50M", "+2.15B": amounts above 1000 are
    // divided in single precision and shown with two decimals.
    static std::string MoneyText(std::int32_t moneyAmount);
};
