/*
 * Turns game events into calls on the particle rings, the audio manager and the haptics. OnCreate
 * has to run before any burst, since the rings are empty optionals until then, and the scene must
 * have set the manager and celebration references that an effect uses. Money takes a longer path:
 * a payment looks among this object's children for a pop-up running at its spot, then adds to it,
 * or ends it and starts one from the shared pool.
 */
#include "presentation/FXManager.h"

#include "core/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/AudioManager.h"
#include "presentation/HapticFeedback.h"
#include "presentation/MissFx.h"
#include "presentation/MoneyFx.h"
#include "presentation/TimeScaleManager.h"

namespace {

// World units from the collision burst up to the "Miss" label, so the label
// sits beside the burst rather than over it.
constexpr float kMissLift = 0.8f;

}  // namespace

void FXManager::OnCreate() {
    _collisionPSPool.emplace(2, collisionPS, transform());
    _mergePSPool.emplace(2, mergePS, transform());
    _coinSuccessPSPool.emplace(4, coinSuccessPS, transform());
    _entryPSPool.emplace(2, entryPS, transform());
    // Three: taps come a few times a second and each burst lasts about a third of one.
    _tapPSPool.emplace(3, tapPS, transform());
    // Each copy goes to the pool without having run, at scale zero, so nothing shows before a
    // payment starts it.
    for (int i = 0; i < moneyFxPooled; ++i) {
        engine().templates().Copy<MoneyFx>(moneyFx, scene(), &transform()).ReturnToPool();
    }
}

void FXManager::PlayTapFX() { HapticFeedback::ImpactLight(); }

void FXManager::PlayUpgradeFX() {
    audioManager->PlaySoundEffect(SoundEffectKey::Button);
    HapticFeedback::Selection();
}

void FXManager::PlayDeniedFX() {
    audioManager->PlaySoundEffect(SoundEffectKey::Denied);
    HapticFeedback::ImpactLight();
}

void FXManager::PlayBoardTapFX(math::Vec3 position) {
    _tapPSPool->Play(position);
    audioManager->PlaySoundEffect(SoundEffectKey::BoardTap);
}

void FXManager::PlayMoneyEarnFX(math::Vec3 position, std::int32_t moneyAmount) {
    const math::Vec3 start = position + 0.5f * math::Up;
    // Only a pop-up that still holds takes the sum: with a duration of 1 s, a second payment 0.3 s
    // after the first joins it, while one after 0.8 s meets a fading pop-up and starts afresh.
    if (MoneyFx* running = RunningPopUpAt(start); running != nullptr && running->IsHoldingAt(start)) {
        running->AddMoney(moneyAmount);
    } else {
        // Ended before the pool is asked, so this pop-up is already back there and can serve the
        // new payment.
        if (running != nullptr) running->Finish();
        MoneyFx* popUp = PoolManager<MoneyFx>::GetPoolObject();
        if (popUp == nullptr) popUp = &engine().templates().Copy<MoneyFx>(moneyFx, scene(), &transform());
        popUp->DoMoneyFx(start, moneyAmount);
    }
    audioManager->PlaySoundEffect(SoundEffectKey::Tick);
}

MoneyFx* FXManager::RunningPopUpAt(math::Vec3 start) const {
    // Pop-ups are made under this object; the children are few (the particle rings and the pop-ups).
    for (const Transform* child : transform().children()) {
        MoneyFx* popUp = child->object().GetComponent<MoneyFx>();
        // Idle pop-ups keep their last origin but no longer count as running, so they never match
        // here.
        if (popUp != nullptr && popUp->IsRunningAt(start)) return popUp;
    }
    return nullptr;
}

void FXManager::PlayCollisionFX(math::Vec3 position) {
    HapticFeedback::Failure();
    _collisionPSPool->Play(position);
    // Null only until the first miss; a later miss restarts the same label, even one still fading.
    if (_miss == nullptr) _miss = &engine().templates().Copy<MissFx>(missFx, scene(), &transform());
    _miss->DoMissFx(position + kMissLift * math::Up);
    audioManager->PlaySoundEffect(SoundEffectKey::Impact);
}

void FXManager::PlayMergeFx(math::Vec3 position, math::Vec3 rotation) {
    HapticFeedback::ImpactMedium();
    _mergePSPool->Play(position, rotation);
    audioManager->PlaySoundEffect(SoundEffectKey::Merge);
}

void FXManager::PlayEntryFx(math::Vec3, math::Vec3) {}

void FXManager::PlayCoinSuccessFx(math::Vec3 position, math::Vec3 rotation, bool firstCoin) {
    HapticFeedback::Success();
    _coinSuccessPSPool->Play(position, rotation);
    audioManager->PlaySoundEffect(firstCoin ? SoundEffectKey::CoinWood : SoundEffectKey::Coin);
}

void FXManager::PlayLevelCompleteFX(math::Vec3 position) {
    PlayCelebrationParticleSystem(position);
    audioManager->PlaySoundEffect(SoundEffectKey::LevelComplete);
    HapticFeedback::Success();
    timeScaleManager->PlaySlowMotionEffect(0.1f, 0.5f, 0.0f, 0.0f);
}

void FXManager::PlayDiscoveryFX() {
    audioManager->PlaySoundEffect(SoundEffectKey::PositivePerfect);
    HapticFeedback::Success();
}

void FXManager::PlayCelebrationParticleSystem(math::Vec3 position) {
    // Moved first, so the burst starts at the new place.
    celebrationParticleSystem->transform().SetPosition(position);
    celebrationParticleSystem->Play();
}
