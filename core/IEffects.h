#pragma once
// The scene's effects as the game reaches them through the director
// (FXManager): one operation per game event, bundling its particles, sound
// and vibration. Positions are in the world; rotations are Euler angles in degrees.
#include <cstdint>

#include "platform/math/Math.h"

class IEffects {
public:
    virtual void PlayUpgradeFX() = 0;
    // A press on a shop button that cannot be bought now.
    virtual void PlayDeniedFX() = 0;
    // A touch on the board at `position`.
    virtual void PlayBoardTapFX(math::Vec3 position) = 0;
    // A money pop-up half a unit above `position`.
    virtual void PlayMoneyEarnFX(math::Vec3 position, std::int32_t moneyAmount) = 0;
    // A coin knocked off, with the "Miss" label.
    virtual void PlayCollisionFX(math::Vec3 position) = 0;
    virtual void PlayMergeFx(math::Vec3 position, math::Vec3 rotation) = 0;
    virtual void PlayEntryFx(math::Vec3 position, math::Vec3 rotation) = 0;
    // `firstCoin`: the coin is the first of its slot.
    virtual void PlayCoinSuccessFx(math::Vec3 position, math::Vec3 rotation, bool firstCoin) = 0;
    // A new coin level's card arrives.
    virtual void PlayDiscoveryFX() = 0;

protected:
    ~IEffects() = default;
};
