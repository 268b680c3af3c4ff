#pragma once
// One slot on the turning board. It stacks the coins that land in it along
// its own forward axis, up to `maxCoinCount`, keeps what the stack is worth,
// and keeps the stack in the store under keys built from its object's name
// (N + "CoinCount", N + "coinLevel" + index) so the next start rebuilds it.
// Per coin level it keeps the coins of that level and the value a merge
// could combine; MergeCoins turns every complete group of three coins of one
// level into one coin of the next level.
//
// Sums of coin values are kept in 64 bits; PointValue, which pays into the
// 32-bit wallet, stops at the largest 32-bit value. While a merge runs, every
// save writes the stack as it will be once the merge is over, so quitting in
// the middle neither loses the paid merge nor brings back a leaving coin.
//
// The slot is a child of the board, which it tells after every change. The
// effects are told through the director when the scene has them; each coin
// that joins the stack is announced (BoardEvents::CoinStacked).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class BoardManager;
class Coin;
class Transform;

class EntryPoint : public Component {
public:
    // Designer data and scene references.
    std::int32_t maxCoinCount = 0;
    float distanceBetweenCoins = 0.0f;        // along the slot's local +z
    Transform* coinStartPosition = nullptr;   // a direct child; its local position is stack position 0
    std::string coinPrefab;                   // coin template for the restored coins

    // Value of the stack, at most the largest 32-bit value.
    std::int32_t PointValue() const;
    // Puts the coin in the stack: at the end (overrideIndex < 0) or at
    // overrideIndex. With moveToPosition it turns and moves into place, in
    // no time and without effects when cancelMoveAnimation is set. The caller
    // keeps within the capacity.
    void AddCoin(Coin& coin, bool moveToPosition, std::int32_t overrideIndex, bool cancelMoveAnimation);
    bool HasRoom() const;
    // -1 while a merge runs; else the sum over levels of level x merge value.
    std::int64_t GetMergeValue() const;
    // The sum of the stack's coin values, counted afresh.
    std::int64_t GetRealValue() const;
    void MergeCoins();

    // Valid until the stack changes.
    const std::vector<Coin*>& coins() const { return _coins; }
    // Slot-local; maxCoinCount entries after the start step.
    const std::vector<math::Vec3>& coinPositions() const { return _coinPositions; }
    bool IsMerging() const { return _inMerge; }

    void DeclareRequiredReferences(RequiredReferences& references) const override;
    void OnBeforeFirstFrame() override;

private:
    // A group being merged: its first coin, which goes on at the next level,
    // and that coin's slot-local position when the merge started.
    struct MergeGroup {
        Coin* survivor;
        math::Vec3 startPosition;
    };

    void SetUpEntryPoints();
    void SavePointData();
    void LoadPointData();
    // The store key of this slot's `field`, with `index` after it when given
    // ("SlotRubycoinLevel2"). Written into a buffer the slot keeps, so a save
    // builds no new text; valid until the next call.
    std::string_view StoreKey(std::string_view field, std::optional<std::int32_t> index = std::nullopt);
    void UpdateMergeValue(std::int32_t level);
    std::vector<Coin*>& CoinsOfLevel(std::int32_t level);
    BoardManager& Board() const;

    void TryMerge(const std::array<Coin*, 3>& coinsToMerge);
    // The move of a group's second or third coin to the meeting point.
    void StartFollowerMove(Coin& coin, std::size_t group, bool last, math::Vec3 meetingPoint);
    void CompleteFollowerMove(Coin& coin, std::size_t group, bool last);
    void RaiseSurvivor(const MergeGroup& group);
    void RemoveMergedCoin(Coin& coin);
    void AdjustCoinPositions();
    void EndMerge();
    // The level stored for a coin while a merge runs: none for a leaving coin.
    std::int32_t ProjectedLevel(const Coin& coin) const;

    std::vector<Coin*> _coins;
    std::vector<math::Vec3> _coinPositions;
    // Indexed by coin level (1..Coin::kHighestLevel; entry 0 unused).
    static constexpr std::size_t kLevelSlots = 17;
    std::array<std::vector<Coin*>, kLevelSlots> _coinsWithLevel;
    std::vector<std::int32_t> _levelOrder;  // levels in order of first appearance in the slot
    std::array<std::int64_t, kLevelSlots> _mergeValues{};
    std::int64_t _pointValue = 0;
    bool _inMerge = false;
    Coin* _lastMergeCoin = nullptr;

    // While merging: coins that will leave, and survivors not yet raised.
    std::vector<const Coin*> _leavingCoins;
    std::vector<const Coin*> _risingCoins;
    std::vector<MergeGroup> _mergeGroups;
    std::string _storeKey;
};
