#include "presentation/FXManager.h"

#include "core/PoolManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "presentation/AudioManager.h"
#include "presentation/HapticFeedback.h"
#include "presentation/MoneyFx.h"
#include "presentation/TimeScaleManager.h"

void FXManager::OnCreate() {
    _collisionPSPool.emplace(2, collisionPS, transform());
    _mergePSPool.emplace(2, mergePS, transform());
    _coinSuccessPSPool.emplace(4, coinSuccessPS, transform());
    _entryPSPool.emplace(2, entryPS, transform());
}

void FXManager::PlayTapFX() { HapticFeedback::ImpactLight(); }

void FXManager::PlayUpgradeFX() {
    audioManager->PlaySoundEffect(SoundEffectKey::Button);
    HapticFeedback::Selection();
}

void FXManager::PlayMoneyEarnFX(math::Vec3 position, std::int32_t moneyAmount) {
    MoneyFx* popUp = PoolManager<MoneyFx>::GetPoolObject();
    if (popUp == nullptr) popUp = &engine().templates().Copy<MoneyFx>(moneyFx, scene(), &transform());
    popUp->DoMoneyFx(position + 0.5f * math::Up, moneyAmount);
    audioManager->PlaySoundEffect(SoundEffectKey::Tick);
}

void FXManager::PlayCollisionFX(math::Vec3 position) {
    HapticFeedback::Failure();
    _collisionPSPool->Play(position);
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
    celebrationParticleSystem->transform().SetPosition(position);
    celebrationParticleSystem->Play();
}
