#pragma once
// The turning board that carries the slots. It stands still until the coin
// tutorial is over, then turns at `baseRotationSpeed` about its own up axis;
// each tap adds 10 degrees per second for a moment, up to `maxSpeed`, and the
// extra speed drains at 50 degrees per second per second from 0.35 s after
// the last tap. It sends the income per second to the money counter and
// picks the slot the next merge works on. It announces the income, the merge
// offer, each tap and each turning step through BoardEvents.
//
// Income per second = total slot value x speed / 360 x active income fields:
// every active field pays each slot once per revolution.
#include <cstdint>
#include <vector>

#include "core/Hook.h"
#include "core/IBoard.h"
#include "platform/scene/Component.h"

class EntryPoint;
class GameDirector;
class IncomeManager;
class ParticleSystem;
class Transform;

class BoardManager : public Component, public IBoard {
public:
    // Scene references and designer data.
    GameDirector* gameDirector = nullptr;
    float baseRotationSpeed = 0.0f;  // degrees per second
    float maxSpeed = 0.0f;           // degrees per second, at least baseRotationSpeed
    std::vector<EntryPoint*> entryPoints;  // the order breaks ties between slots
    Transform* obstacleSphere = nullptr;   // scaled by the difficulty at creation
    ParticleSystem* boardSpinPS = nullptr; // plays while the player taps
    IncomeManager* incomeManager = nullptr;  // how many income fields the income level switches on

    // The board turns from the next physics step on once set.
    void SetCoinTutorialCompleted(bool completed) override { _coinTutorialCompleted = completed; }
    // One tap's speed-up.
    void IncreaseSpeed() override;
    // The height of boardSpinPS.
    float TapPlaneHeight() const override;
    void UpdateIncome();
    // Recomputes the income and the slot the next merge works on.
    void UpdateMergePossibility();
    bool HasMergeablePoint() const { return _mergeablePoint != nullptr; }
    // The slot the next merge works on, or null. Valid until the next recomputation.
    const EntryPoint* mergeablePoint() const { return _mergeablePoint; }

    // Degrees per second of the last physics step; 0 before the board turns.
    float rotationSpeed() const { return _rotationSpeed; }
    float tapSpeed() const { return _tapSpeed; }
    // The income per second last sent to the money counter.
    float income() const { return _income; }

    void DeclareRequiredReferences(RequiredReferences& references) const override;
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnPhysicsStep(float step) override;

private:
    void DecreaseSpeed(float step);
    // The stored income level is read again when an income upgrade is bought.
    void IncomeUpgraded();
    EntryPoint* GetMergeableEntryPoint() const;
    void MergeCoins();

    EntryPoint* _mergeablePoint = nullptr;
    float _rotationSpeed = 0.0f;
    float _tapSpeed = 0.0f;
    double _lastTapTime = 0.0;
    bool _coinTutorialCompleted = false;
    std::int32_t _incomeLevel = 0;
    float _income = 0.0f;
    bool _incomeShown = false;  // the money counter has been told `_income`
    HookSubscription _mergeSubscription;
    HookSubscription _incomeSubscription;
};
