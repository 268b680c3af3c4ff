#pragma once
// One operation per game event, bundling its particle burst, sound and
// vibration (each silent when its switch is off; the particles and pop-ups
// always show). Bursts come from fixed rings of particle systems built at
// creation; money pop-ups from the pop-up pool (moneyFxPooled of them made
// into it at creation), made from the template only when the pool is
// empty; a payment at a spot whose pop-up still holds adds into that
// pop-up's figure instead (see MoneyFx). The "Miss" label is made
// at the first miss and reused.
#include <optional>
#include <string>

#include "core/IEffects.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "presentation/ParticleSystemPool.h"

class AudioManager;
class CollectableManager;
class MissFx;
class MoneyFx;
class ParticleSystem;
class TimeScaleManager;

class FXManager : public Component, public IEffects {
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
    std::string tapPS;          // the burst under a finger on the board
    std::string moneyFx;        // MoneyFx template
    int moneyFxPooled = 0;      // pop-ups made into the pool at creation: one per paying spot runs at once
    std::string missFx;         // MissFx template

    void PlayTapFX();
    void PlayUpgradeFX() override;
    // A press on a shop button that cannot be bought now (locked, too dear or
    // at its maximum): a soft refusal and a light vibration.
    void PlayDeniedFX() override;
    // A touch on the board at `position`, in the world: a small burst and a soft tick.
    void PlayBoardTapFX(math::Vec3 position) override;
    // The pop-up shows half a unit above `position`; the sound plays for every payment.
    void PlayMoneyEarnFX(math::Vec3 position, std::int32_t moneyAmount) override;
    // With the "Miss" label beside the burst.
    void PlayCollisionFX(math::Vec3 position) override;
    // Rotations are Euler angles in degrees.
    void PlayMergeFx(math::Vec3 position, math::Vec3 rotation) override;
    void PlayEntryFx(math::Vec3 position, math::Vec3 rotation) override;
    // `firstCoin`: the coin is the first of its slot (CoinWood, else Coin).
    void PlayCoinSuccessFx(math::Vec3 position, math::Vec3 rotation, bool firstCoin) override;
    // With a moment of slow motion: 0.1 for half a real second.
    void PlayLevelCompleteFX(math::Vec3 position);
    // A new coin level's card arrives: the fanfare and a success vibration.
    void PlayDiscoveryFX() override;

    // Builds the pools under this object: collision (2), merge (2), coin
    // success (4), entry (2), board tap (3), and moneyFxPooled pop-ups.
    void OnCreate() override;

private:
    void PlayCelebrationParticleSystem(math::Vec3 position);
    // The pop-up started at `start` that is still running, if any.
    MoneyFx* RunningPopUpAt(math::Vec3 start) const;

    std::optional<ParticleSystemPool> _collisionPSPool;
    std::optional<ParticleSystemPool> _mergePSPool;
    std::optional<ParticleSystemPool> _entryPSPool;
    std::optional<ParticleSystemPool> _coinSuccessPSPool;
    std::optional<ParticleSystemPool> _tapPSPool;
    MissFx* _miss = nullptr;  // a child of this object, made at the first miss
};
