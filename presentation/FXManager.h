#pragma once
// One operation per game event, bundling its particle burst, sound and
// vibration (each silent when its switch is off; the particles and pop-ups
// always show). Bursts come from fixed rings of particle systems built at
// creation; money pop-ups from the pop-up pool, made from the template only
// when the pool is empty.
#include <optional>
#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "presentation/ParticleSystemPool.h"

class AudioManager;
class CollectableManager;
class ParticleSystem;
class TimeScaleManager;

class FXManager : public Component {
public:
    // Scene references and template names, set when the scene is assembled.
    AudioManager* audioManager = nullptr;
    TimeScaleManager* timeScaleManager = nullptr;
    CollectableManager* collectableManager = nullptr;  // the level builder's; no effect reads it
    ParticleSystem* celebrationParticleSystem = nullptr;  // moved and replayed, not pooled
    std::string collisionPS;    // particle-system templates
    std::string mergePS;
    std::string coinSuccessPS;
    std::string entryPS;        // pooled, never played
    std::string moneyFx;        // MoneyFx template

    void PlayTapFX();
    void PlayUpgradeFX();
    // The pop-up shows half a unit above `position`.
    void PlayMoneyEarnFX(math::Vec3 position, std::int32_t moneyAmount);
    void PlayCollisionFX(math::Vec3 position);
    // Rotations are Euler angles in degrees.
    void PlayMergeFx(math::Vec3 position, math::Vec3 rotation);
    void PlayEntryFx(math::Vec3 position, math::Vec3 rotation);
    // `firstCoin`: the coin is the first of its slot (CoinWood, else Coin).
    void PlayCoinSuccessFx(math::Vec3 position, math::Vec3 rotation, bool firstCoin);
    // With a moment of slow motion: 0.1 for half a real second.
    void PlayLevelCompleteFX(math::Vec3 position);
    // A new coin level's card arrives: the fanfare and a success vibration.
    void PlayDiscoveryFX();

    // Builds the pools under this object: collision (2), merge (2), coin success (4), entry (2).
    void OnCreate() override;

private:
    void PlayCelebrationParticleSystem(math::Vec3 position);

    std::optional<ParticleSystemPool> _collisionPSPool;
    std::optional<ParticleSystemPool> _mergePSPool;
    std::optional<ParticleSystemPool> _entryPSPool;
    std::optional<ParticleSystemPool> _coinSuccessPSPool;
};
