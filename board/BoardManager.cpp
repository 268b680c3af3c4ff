#include "board/BoardManager.h"

#include <algorithm>
#include <limits>

#include "board/BoardEvents.h"
#include "board/EntryPoint.h"
#include "board/IncomeManager.h"
#include "core/GameDirector.h"
#include "core/Persistence.h"
#include "core/SceneReference.h"
#include "core/Settings.h"
#include "core/UpgradeEvents.h"
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/RequiredReferences.h"

namespace {

constexpr float kTapSpeed = 10.0f;         // degrees per second per tap
constexpr float kDrainPerSecond = 50.0f;   // degrees per second, per second
constexpr double kTapHoldSeconds = 0.35;   // the tap speed holds this long after the last tap
constexpr float kDegreesPerRevolution = 360.0f;

}  // namespace

void BoardManager::IncreaseSpeed() {
    ParticleSystem& particles = *boardSpinPS;
    if (!particles.IsPlaying()) particles.Play();
    _lastTapTime = engine().clock().time();
    BoardEvents::Tapped.Raise();
    _tapSpeed = std::min(_tapSpeed + kTapSpeed, std::max(0.0f, maxSpeed - baseRotationSpeed));
    UpdateIncome();
}

void BoardManager::DeclareRequiredReferences(RequiredReferences& references) const {
    references.Need("BoardManager.gameDirector", gameDirector)
        .Need("BoardManager.obstacleSphere", obstacleSphere)
        .Need("BoardManager.boardSpinPS", boardSpinPS)
        .Need("BoardManager.incomeManager", incomeManager);
}

float BoardManager::TapPlaneHeight() const {
    return boardSpinPS->transform().position().y;
}

// Total x speed / 360 x fields: no division, so a board that does not turn
// yet earns 0 instead of dividing by 0.
void BoardManager::UpdateIncome() {
    std::int64_t total = 0;
    for (const EntryPoint* slot : entryPoints) total += slot->GetRealValue();
    const auto fields = incomeManager->FieldCountForLevel(_incomeLevel);
    const float income = static_cast<float>(total) * _rotationSpeed / kDegreesPerRevolution * static_cast<float>(fields);
    // The counter's text is redrawn only when the figure changes, so an idle
    // step costs no formatting.
    if (_incomeShown && income == _income) return;
    _income = income;
    _incomeShown = true;
    BoardEvents::IncomeChanged.Raise(income);
}

void BoardManager::UpdateMergePossibility() {
    UpdateIncome();
    _mergeablePoint = GetMergeableEntryPoint();
    BoardEvents::MergeOfferChanged.Raise(_mergeablePoint != nullptr);
}

void BoardManager::OnCreate() {
    _mergeSubscription = UpgradeEvents::MergeCoinsLevel.Subscribe([this] { MergeCoins(); });
    _incomeSubscription = UpgradeEvents::UpgradedIncome.Subscribe([this] { IncomeUpgraded(); });
    _incomeLevel = Persistence::GetInt(KeyForInt::IncomeUpgrade);
    const GameDirector& director = *gameDirector;
    const float difficulty = Referenced(director.settings, "GameDirector", "settings").difficulty;
    Transform& obstacle = *obstacleSphere;
    obstacle.SetLocalScale(obstacle.localScale() * difficulty);
}

void BoardManager::OnBeforeFirstFrame() {
    UpdateMergePossibility();
    engine().scheduler().Invoke(this, "UpdateIncome", 2.0f * engine().clock().deltaTime(), [this] { UpdateIncome(); });
}

void BoardManager::OnPhysicsStep(float step) {
    if (!_coinTutorialCompleted) return;
    _rotationSpeed = std::min(maxSpeed, baseRotationSpeed + _tapSpeed);
    transform().Rotate({0.0f, _rotationSpeed * step, 0.0f});
    const double sinceTap = engine().clock().time() - _lastTapTime;
    if (sinceTap > kTapHoldSeconds) DecreaseSpeed(step);
    BoardEvents::Turned.Raise(sinceTap);
}

void BoardManager::DecreaseSpeed(float step) {
    boardSpinPS->Stop();
    _tapSpeed = std::max(0.0f, _tapSpeed - kDrainPerSecond * step);
    UpdateIncome();
}

void BoardManager::IncomeUpgraded() {
    _incomeLevel = Persistence::GetInt(KeyForInt::IncomeUpgrade);
    UpdateIncome();
}

// The smallest positive merge value wins, the earlier slot on a tie; a slot
// that merges (-1) or has nothing to merge (0) is never chosen.
EntryPoint* BoardManager::GetMergeableEntryPoint() const {
    EntryPoint* best = nullptr;
    std::int64_t bound = std::numeric_limits<std::int64_t>::max();
    for (EntryPoint* slot : entryPoints) {
        const std::int64_t value = slot->GetMergeValue();
        if (value > 0 && value < bound) {
            best = slot;
            bound = value;
        }
    }
    return best;
}

// The choice is made again once the slot has started, so the merge button
// shows at once whether another slot can merge.
void BoardManager::MergeCoins() {
    UpdateMergePossibility();
    if (!HasMergeablePoint()) return;
    _mergeablePoint->MergeCoins();
    _mergeablePoint = nullptr;
    UpdateMergePossibility();
}
