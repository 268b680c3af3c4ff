#pragma once
// One coin on its way through the game: it waits in the launcher's queue,
// flies to the landing spot when bought and waits there until its first
// trigger contact. A slot with room takes it into its stack; the obstacle or
// a full slot knocks it off, and it falls under the physics, shrinks away and
// goes back to the coin pool. A coin of level L is worth 4^(L - 1).
//
// The collider takes part in the physics only while the coin flies, waits
// or falls: a coin in the queue, the pool or a slot meets nothing, so it is
// kept out of the broadphase.
//
// The director, the wallet's upgrade levels and the slot are required; the
// effects are told when the scene has them, and a landing is announced
// (BoardEvents::CoinLanded).
#include <cstdint>
#include <span>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

class BoxCollider;
class EntryPoint;
class MeshRenderer;
class Rigidbody;

class Coin : public Component {
public:
    enum class CoinState {
        NotBought = 0,             // in the queue, in the pool, or restored into a slot
        MovingToBoard = 1,         // bought: flying to or waiting at the landing spot
        InEntryPoint = 2,          // landed in a slot
        CollidedWithObstacle = 3,  // lost, falling
    };

    // The highest level a coin can reach; a group of it is never merged.
    static constexpr std::int32_t kHighestLevel = 16;
    // 4^(level - 1): 1, 4, 16, ... 1 073 741 824 for levels 1 to 16. Levels
    // outside 1..16 count as the nearest of them.
    static std::int64_t ValueOfLevel(std::int32_t level);

    // Template references.
    Rigidbody* rigidbody = nullptr;      // kinematic while code moves the coin, dynamic while it falls
    BoxCollider* boxCollider = nullptr;  // a trigger while code moves the coin, solid while it falls
    MeshRenderer* coinMesh = nullptr;    // on a child; shows the level's material
    std::span<const Material> coinMaterials;  // designer data, one look per level, used cyclically
    Object* trail = nullptr;

    std::int32_t CoinLevel() const { return _coinLevel; }
    CoinState coinState() const { return _coinState; }
    // Level and material; a level outside 1..16 is taken as the nearest.
    void SetLevel(std::int32_t coinLevel);
    // Flies to `targetPosition` (world) in 0.2 s and waits there for a contact.
    void BoughtCoin(math::Vec3 targetPosition);
    std::int32_t GetCoinValue() const;
    std::int32_t GetMergeCount();
    // Lays the mesh flat (local rotation 0) over `duration` seconds.
    void DoSettleRotation(float duration);
    void SetTrailState(bool state);
    // Trail on, mesh upright (90 degrees about x), NotBought. Level and look stay.
    void ResetCoin();

    void DeclareRequiredReferences(RequiredReferences& references) const override;
    void OnCreate() override;
    void OnTriggerContactBegin(Collider& other) override;

private:
    void SetState(CoinState state);
    void MoveTargetPosition(math::Vec3 targetPosition);
    void Land(EntryPoint& slot);
    void Lose();
    void DropCoinToGround();
    void ReturnToPool();

    CoinState _coinState = CoinState::NotBought;
    std::int32_t _coinLevel = 1;
    std::int32_t _mergeCount = 3;
};
