/*
 * Carries one coin from purchase to its end: a linear flight towards a target, then either a place
 * in a slot or a fall off the board. The coin's state drives this, and the first trigger contact
 * in flight decides the outcome. A slot with room takes the coin; a full slot or an obstacle makes
 * it lose, after which it tumbles under physics, shrinks and goes back to the pool. Both outcomes
 * report to the director first and tell the launcher last that the coin has settled.
 */
#include "board/Coin.h"

#include <algorithm>
#include <stdexcept>

#include "board/BoardEvents.h"
#include "board/CoinManager.h"
#include "board/EntryPoint.h"
#include "core/GameDirector.h"
#include "core/IEffects.h"
#include "core/PoolManager.h"
#include "core/SceneReference.h"
#include "core/UpgradeManager.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/RequiredReferences.h"
#include "platform/tween/Tween.h"

namespace {

constexpr const char* kCoinEntryTag = "Entry";
constexpr const char* kObstacleTag = "Obstacle";
constexpr std::int32_t kGroupSize = 3;
constexpr float kFlightSeconds = 0.2f;
constexpr float kCoinSettleSeconds = 0.15f;
constexpr float kShrinkDelay = 1.0f;
constexpr float kShrinkSeconds = 0.35f;
const math::Vec3 kUprightMesh{90.0f, 0.0f, 0.0f};

GameDirector& CoinDirector() { return Referenced(GameDirector::instance(), "Coin", "GameDirector::instance"); }

std::int32_t ClampLevel(std::int32_t level) { return std::clamp(level, std::int32_t{1}, Coin::kHighestLevel); }

}  // namespace

// Each level is worth four times the one below: level 1 gives 1, level 2 gives 4, level 3 gives 1
// << 4 = 16. Levels below 1 count as 1.
std::int64_t Coin::ValueOfLevel(std::int32_t level) { return std::int64_t{1} << (2 * (ClampLevel(level) - 1)); }

void Coin::SetLevel(std::int32_t coinLevel) {
    if (coinMaterials.empty()) throw std::runtime_error("Coin: coinMaterials is empty");
    _coinLevel = ClampLevel(coinLevel);
    // Levels beyond the last material wrap round: with 5 materials, level 7 uses index 6 % 5 = 1.
    const auto look = static_cast<std::size_t>(_coinLevel - 1) % coinMaterials.size();
    coinMesh->SetSharedMaterial(coinMaterials[look]);
    _mergeCount = kGroupSize;
}

void Coin::BoughtCoin(math::Vec3 targetPosition) {
    SetState(CoinState::MovingToBoard);
    MoveTargetPosition(targetPosition);
}

std::int32_t Coin::GetCoinValue() const { return static_cast<std::int32_t>(ValueOfLevel(_coinLevel)); }

std::int32_t Coin::GetMergeCount() {
    _mergeCount = kGroupSize;
    return _mergeCount;
}

void Coin::DoSettleRotation(float duration) {
    tween::LocalRotateTo(coinMesh->transform(), math::Vec3(0.0f), duration);
}

void Coin::SetTrailState(bool state) { trail->SetActive(state); }

// Undoes the look of a landed coin, whose mesh was turned to zero, and switches the collider off
// through the state.
void Coin::ResetCoin() {
    SetTrailState(true);
    coinMesh->transform().SetLocalEulerAngles(kUprightMesh);
    SetState(CoinState::NotBought);
}

void Coin::DeclareRequiredReferences(RequiredReferences& references) const {
    references.Need("Coin.rigidbody", rigidbody)
        .Need("Coin.boxCollider", boxCollider)
        .Need("Coin.coinMesh", coinMesh)
        .Need("Coin.trail", trail);
}

void Coin::OnCreate() { SetState(_coinState); }

void Coin::OnTriggerContactBegin(Collider& other) {
    // Contacts count only in flight, so a coin that has landed or been lost is not reported a
    // second time.
    if (_coinState != CoinState::MovingToBoard) return;
    const Object& met = other.object();
    if (met.CompareTag(kCoinEntryTag)) {
        tween::Kill(transform());
        EntryPoint& slot = Referenced(met.GetComponentInParent<EntryPoint>(), "Coin", "the slot of an Entry collider");
        if (slot.HasRoom()) {
            Land(slot);
            return;
        }
        CoinDirector().CoinResult(true);
    } else if (met.CompareTag(kObstacleTag)) {
        GameDirector& director = CoinDirector();
        director.CoinResult(true);
        if (director.fxManager != nullptr) director.fxManager->PlayCollisionFX(transform().position());
        // The flight has to end before Lose() starts the shrink on the same transform; killing
        // afterwards would take the shrink with it.
        tween::Kill(transform());
    } else {
        return;
    }
    Lose();
}

void Coin::SetState(CoinState state) {
    _coinState = state;
    // Only a flying, waiting or falling coin can meet anything.
    if (boxCollider != nullptr) {
        boxCollider->SetEnabled(state == CoinState::MovingToBoard || state == CoinState::CollidedWithObstacle);
    }
}

void Coin::MoveTargetPosition(math::Vec3 targetPosition) {
    tween::MoveTo(transform(), targetPosition, kFlightSeconds).Ease(Ease::Linear);
}

void Coin::Land(EntryPoint& slot) {
    GameDirector& director = CoinDirector();
    director.CoinResult(false);
    Referenced(director.upgradeManager, "GameDirector", "upgradeManager").BoughtUpgrade(KeyForInt::AddCoinLevel, true);
    BoardEvents::CoinLanded.Raise();
    // Leaving the flying state switches the collider off before the slot takes the coin.
    SetState(CoinState::InEntryPoint);
    // Still the launcher's child until the slot takes it.
    CoinManager* launcher = object().GetComponentInParent<CoinManager>();
    slot.AddCoin(*this, true, -1, false);
    DoSettleRotation(kCoinSettleSeconds);
    if (launcher != nullptr) launcher->CoinSettled();
}

void Coin::Lose() {
    CoinManager* launcher = object().GetComponentInParent<CoinManager>();
    SetState(CoinState::CollidedWithObstacle);
    DropCoinToGround();
    if (launcher != nullptr) launcher->CoinSettled();
}

void Coin::DropCoinToGround() {
    BoxCollider& box = *boxCollider;
    Rigidbody& body = *rigidbody;
    box.SetTrigger(false);
    // A kinematic body ignores forces, so this comes before the impulse and the torque.
    body.SetKinematic(false);
    Random& random = engine().random();
    body.AddForce({random.Range(-5.0f, 5.0f), 3.5f, -2.0f}, ForceMode::Impulse);
    const float spin = random.Range(-0.2f, 0.2f);
    body.AddTorque(math::Vec3(spin));
    // The coin lies at full size for 1 s, then shrinks for 0.35 s, so it is pooled about 1.35 s
    // after the loss.
    tween::ScaleTo(transform(), math::Vec3(0.0f), kShrinkSeconds)
        .Ease(Ease::InOutBounce)
        .Delay(kShrinkDelay)
        .OnComplete([this] { ReturnToPool(); });
}

// Reverses the drop: full scale, trigger and kinematic again, or the next flight would start
// invisible and under physics. Pooling comes last, when the coin is ready for reuse.
void Coin::ReturnToPool() {
    object().SetActive(false);
    transform().SetLocalScale(math::Vec3(1.0f));
    boxCollider->SetTrigger(true);
    rigidbody->SetKinematic(true);
    ResetCoin();
    PoolManager<Coin>::AddObjectToPool(*this);
}
