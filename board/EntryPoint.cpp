/*
 * Carries one slot's stack from restore through landing to merging. At the start step the
 * positions are laid out first, then the stored coins go through AddCoin, the path a landing coin
 * also takes, so value, level groups, board and store are updated in one place. MergeCoins only
 * picks the groups and starts their tweens; the stack itself changes later, as those complete:
 * RaiseSurvivor and RemoveMergedCoin, then AdjustCoinPositions, then EndMerge. From MergeCoins to
 * EndMerge _inMerge stays set, which makes GetMergeValue answer -1 and saves write projected
 * levels.
 */
#include "board/EntryPoint.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "board/BoardEvents.h"
#include "board/BoardManager.h"
#include "board/Coin.h"
#include "core/GameDirector.h"
#include "core/IEffects.h"
#include "core/PoolManager.h"
#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/scene/RequiredReferences.h"
#include "platform/tween/Tween.h"

namespace {

constexpr std::int32_t kMergeGroupSize = 3;
const math::Vec3 kLandedRotation{0.0f, 180.0f, 0.0f};
// Stack moves cover 10 units per second.
constexpr float kLandingSpeed = 10.0f;
constexpr float kMergeLift = 0.75f;
constexpr float kMergeStep = 0.5f;      // jump and move seconds; also the forward offsets
constexpr float kMergeSpinSeconds = 0.225f;
constexpr int kMergeSpins = 4;
// Longer than kMergeStep, so a raised survivor has ended its 0.5 s jump back before
// AdjustCoinPositions kills its tweens.
constexpr float kAdjustDelay = 0.55f;
constexpr float kAdjustSeconds = 0.25f;
const math::Vec3 kMergeSpin{0.0f, -90.0f, 0.0f};

// A coin not in the list changes nothing. The others keep their order, which in _coins is the
// order of the stack.
void Erase(std::vector<Coin*>& coins, const Coin& coin) {
    auto found = std::find(coins.begin(), coins.end(), &coin);
    if (found != coins.end()) coins.erase(found);
}

void Erase(std::vector<const Coin*>& coins, const Coin& coin) {
    auto found = std::find(coins.begin(), coins.end(), &coin);
    if (found != coins.end()) coins.erase(found);
}

bool Contains(const std::vector<const Coin*>& coins, const Coin& coin) {
    return std::find(coins.begin(), coins.end(), &coin) != coins.end();
}

// The scene's effects, or none in a scene without them.
IEffects* Effects() {
    GameDirector* director = GameDirector::instance();
    return director != nullptr ? director->fxManager : nullptr;
}

void SpinForMerge(Transform& coin) {
    tween::LocalRotateTo(coin, kMergeSpin, kMergeSpinSeconds).Loops(kMergeSpins, LoopMode::Incremental).Delay(kMergeStep);
}

}  // namespace

// Two coins of level 16 are worth 2 147 483 648, one more than 32 bits hold, and read here as 2
// 147 483 647.
std::int32_t EntryPoint::PointValue() const {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(_pointValue, 0, std::numeric_limits<std::int32_t>::max()));
}

// Adds the coin's value and group entry without looking for earlier ones, so a coin already in the
// stack must first be taken out of _coins, its level group and _pointValue, as RaiseSurvivor does.
void EntryPoint::AddCoin(Coin& coin, bool moveToPosition, std::int32_t overrideIndex, bool cancelMoveAnimation) {
    // First, so that a slot without its board changes nothing.
    BoardManager& board = Board();
    const std::size_t index = _coins.size();
    if (overrideIndex < 0) {
        _coins.push_back(&coin);
    } else {
        _coins.insert(_coins.begin() + std::min<std::size_t>(static_cast<std::size_t>(overrideIndex), index), &coin);
    }
    Transform& placement = coin.transform();
    placement.SetParent(&transform(), true);
    if (moveToPosition) {
        placement.SetLocalEulerAngles(kLandedRotation);
        const math::Vec3 from = placement.position();
        const math::Vec3 to = _coinPositions.at(index);
        math::Vec3 local = placement.localPosition();
        local.x = 0.0f;
        placement.SetLocalPosition(local);
        float duration = 0.0f;
        if (!cancelMoveAnimation) {
            if (IEffects* effects = Effects()) effects->PlayEntryFx(placement.position(), placement.eulerAngles());
            // The distance mixes the world start with the slot-local end, as
            // the landing has always been timed.
            duration = glm::length(to - from) / kLandingSpeed;
        }
        const bool firstCoin = index == 0;
        tween::LocalMoveTo(placement, to, duration).OnComplete([&coin, firstCoin, cancelMoveAnimation] {
            if (!cancelMoveAnimation) {
                if (IEffects* effects = Effects()) {
                    effects->PlayCoinSuccessFx(coin.transform().position(), coin.transform().eulerAngles(), firstCoin);
                }
            }
            coin.SetTrailState(false);
        });
    }
    BoardEvents::CoinStacked.Raise(coin.CoinLevel());
    _pointValue += Coin::ValueOfLevel(coin.CoinLevel());
    const std::int32_t level = coin.CoinLevel();
    std::vector<Coin*>& group = CoinsOfLevel(level);
    // A level enters once and stays when its last coin goes; its merge value is then 0, so it adds
    // nothing to the sum and MergeCoins skips it.
    if (std::find(_levelOrder.begin(), _levelOrder.end(), level) == _levelOrder.end()) _levelOrder.push_back(level);
    group.push_back(&coin);
    group.front()->GetMergeCount();
    coin.GetMergeCount();
    // Before the board is told, so that GetMergeValue already counts this coin.
    UpdateMergeValue(level);
    board.UpdateMergePossibility();
    SavePointData();
}

// Compared as signed 64-bit, so a negative maxCoinCount means no room instead of turning into a
// huge unsigned number. Leaving coins take up room until they reach the meeting point.
bool EntryPoint::HasRoom() const { return static_cast<std::int64_t>(_coins.size()) < maxCoinCount; }

std::int64_t EntryPoint::GetMergeValue() const {
    if (_inMerge) return -1;
    std::int64_t sum = 0;
    // Seven coins of level 1 (merge value 6) and three of level 2 (merge value 12) give 1 x 6 + 2
    // x 12 = 30.
    for (const std::int32_t level : _levelOrder) sum += level * _mergeValues[static_cast<std::size_t>(level)];
    return sum;
}

std::int64_t EntryPoint::GetRealValue() const {
    std::int64_t sum = 0;
    for (const Coin* coin : _coins) sum += Coin::ValueOfLevel(coin->CoinLevel());
    return sum;
}

void EntryPoint::DeclareRequiredReferences(RequiredReferences& references) const {
    references.Need("EntryPoint.coinStartPosition", coinStartPosition);
}

void EntryPoint::OnBeforeFirstFrame() {
    // Must come first: restoring a coin looks up its place in _coinPositions.
    SetUpEntryPoints();
    LoadPointData();
}

void EntryPoint::SetUpEntryPoints() {
    math::Vec3 position = coinStartPosition->localPosition();
    _coinPositions.clear();
    // Room for a full stack, so neither a landing nor a merge has to grow them.
    const auto capacity = static_cast<std::size_t>(std::max(maxCoinCount, 0));
    _coins.reserve(capacity);
    _leavingCoins.reserve(capacity);
    _risingCoins.reserve(capacity);
    _mergeGroups.reserve(capacity);
    _levelOrder.reserve(kLevelSlots);
    for (std::vector<Coin*>& group : _coinsWithLevel) group.reserve(capacity);
    for (std::int32_t i = 0; i < maxCoinCount; ++i) {
        _coinPositions.push_back(position);
        position.z += distanceBetweenCoins;
    }
}

// The groups of three fill the merge value; the highest level never merges.
void EntryPoint::UpdateMergeValue(std::int32_t level) {
    // The integer division drops the incomplete group: seven coins of level 2 make two groups, 4 x
    // 3 x 2 = 24.
    const auto count = static_cast<std::int64_t>(CoinsOfLevel(level).size());
    _mergeValues[static_cast<std::size_t>(level)] =
        level >= Coin::kHighestLevel ? 0 : Coin::ValueOfLevel(level) * kMergeGroupSize * (count / kMergeGroupSize);
}

std::vector<Coin*>& EntryPoint::CoinsOfLevel(std::int32_t level) {
    static_assert(kLevelSlots == Coin::kHighestLevel + 1);
    return _coinsWithLevel.at(static_cast<std::size_t>(level));
}

BoardManager& EntryPoint::Board() const {
    return Referenced(object().GetComponentInParent<BoardManager>(), "EntryPoint", "the board above the slot");
}

void EntryPoint::SavePointData() {
    KeyValueStore& store = engine().store();
    std::int32_t count = 0;
    for (const Coin* coin : _coins) {
        const std::int32_t level = ProjectedLevel(*coin);
        // Skipped coins use no index, so the stored levels stay gapless. With levels 1, 1, 1, 2
        // and the first three merging, the levels stored are 2, 2 and the count is 2; older
        // entries past the count stay in the store but are not read back.
        if (level == 0) continue;
        store.SetInt(StoreKey("coinLevel", count), level);
        ++count;
    }
    store.SetInt(StoreKey("CoinCount"), count);
}

std::string_view EntryPoint::StoreKey(std::string_view field, std::optional<std::int32_t> index) {
    _storeKey.assign(object().name()).append(field);
    if (index) {
        // The longest 32-bit number, -2147483648, has 11 characters, so the conversion cannot run
        // out of room.
        std::array<char, 12> digits{};
        char* end = std::to_chars(digits.data(), digits.data() + digits.size(), *index).ptr;
        _storeKey.append(digits.data(), end);
    }
    return _storeKey;
}

std::int32_t EntryPoint::ProjectedLevel(const Coin& coin) const {
    if (!_inMerge) return coin.CoinLevel();
    if (Contains(_leavingCoins, coin)) return 0;
    return coin.CoinLevel() + (Contains(_risingCoins, coin) ? 1 : 0);
}

// Stored values are outside input: the count is held to the capacity and
// each level to 1..16.
void EntryPoint::LoadPointData() {
    const KeyValueStore& store = engine().store();
    // Read once, ahead of the loop, because each AddCoin below saves the stack so far and
    // overwrites CoinCount with 1, 2 and so on. Levels not yet read are untouched by those saves.
    // The inner max keeps the clamp's bounds in order when maxCoinCount is negative.
    const std::int32_t count = std::clamp(store.GetInt(StoreKey("CoinCount"), 0), 0, std::max(maxCoinCount, 0));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t level = std::clamp(store.GetInt(StoreKey("coinLevel", i), 0), 1, Coin::kHighestLevel);
        Coin& coin = engine().templates().Copy<Coin>(coinPrefab, scene(), &transform());
        coin.SetLevel(level);
        coin.DoSettleRotation(0.0f);
        AddCoin(coin, true, -1, true);
    }
    // The keys a growing stack will write are in the store from now on (as 0
    // where none was kept), so a landing writes over entries and adds none.
    KeyValueStore& writable = engine().store();
    // The HasKey call has just left this key in _storeKey, so the write can reuse the buffer.
    if (!writable.HasKey(StoreKey("CoinCount"))) writable.SetInt(_storeKey, 0);
    for (std::int32_t i = count; i < maxCoinCount; ++i) {
        if (!writable.HasKey(StoreKey("coinLevel", i))) writable.SetInt(_storeKey, 0);
    }
}

// Needs at least one level with a positive merge value and no merge under way, which is what a
// GetMergeValue above 0 says. Without a group no tween would start, and it is the last group's
// tweens that lead to EndMerge. Coins that land during the merge are in no group and wait for the
// next one.
void EntryPoint::MergeCoins() {
    _inMerge = true;
    _mergeGroups.clear();
    _leavingCoins.clear();
    _risingCoins.clear();
    for (const std::int32_t level : _levelOrder) {
        if (_mergeValues[static_cast<std::size_t>(level)] <= 0) continue;
        std::array<Coin*, 3> group{};
        std::size_t filled = 0;
        for (Coin* coin : CoinsOfLevel(level)) {
            coin->GetMergeCount();
            group[filled++] = coin;
            if (filled < group.size()) continue;
            TryMerge(group);
            filled = 0;
        }
    }
    // The merge is paid for: what is stored from now on is the stack after it.
    SavePointData();
    engine().store().Save();
}

void EntryPoint::TryMerge(const std::array<Coin*, 3>& coinsToMerge) {
    Coin& survivor = *coinsToMerge[0];
    survivor.SetTrailState(true);
    Transform& first = survivor.transform();
    const math::Vec3 startPosition = first.localPosition();
    const math::Vec3 meetingPoint = coinsToMerge[1]->transform().localPosition() + kMergeLift * math::Up;
    // The tween callbacks keep this index rather than a pointer, as entries can move when the
    // vector grows.
    const std::size_t group = _mergeGroups.size();
    _mergeGroups.push_back({&survivor, startPosition});
    _risingCoins.push_back(&survivor);
    _leavingCoins.push_back(coinsToMerge[1]);
    _leavingCoins.push_back(coinsToMerge[2]);

    tween::LocalJumpTo(first, startPosition + kMergeLift * math::Up - kMergeStep * math::Forward, 1.0f, 1, kMergeStep);
    tween::LocalMoveTo(first, meetingPoint, kMergeStep).Delay(kMergeStep);
    SpinForMerge(first);
    StartFollowerMove(*coinsToMerge[1], group, false, meetingPoint);
    StartFollowerMove(*coinsToMerge[2], group, true, meetingPoint);
}

void EntryPoint::StartFollowerMove(Coin& coin, std::size_t group, bool last, math::Vec3 meetingPoint) {
    Transform& placement = coin.transform();
    tween::Kill(placement);
    coin.SetTrailState(true);
    math::Vec3 jumpTarget = placement.localPosition() + kMergeLift * math::Up;
    if (last) {
        jumpTarget += kMergeStep * math::Forward;
        // Each group overwrites this, so after MergeCoins it names the third coin of the last
        // group, and the stack is closed up once per merge, not once per group.
        _lastMergeCoin = &coin;
    }
    tween::LocalJumpTo(placement, jumpTarget, 1.0f, 1, kMergeStep);
    SpinForMerge(placement);
    tween::LocalMoveTo(placement, meetingPoint, kMergeStep)
        .Delay(kMergeStep)
        .OnComplete([this, &coin, group, last] { CompleteFollowerMove(coin, group, last); });
}

void EntryPoint::CompleteFollowerMove(Coin& coin, std::size_t group, bool last) {
    // Only the third coin's arrival raises the survivor, so it goes up one level, not two.
    if (last) RaiseSurvivor(_mergeGroups.at(group));
    RemoveMergedCoin(coin);
}

// Takes the survivor out under its old level and puts it back at the same index through AddCoin,
// which adds the new value. With both followers gone, three coins of level 1 worth 3 have become
// one of level 2 worth 4. The new level is at most 16, since level 16 has no merge value. The
// search needs no check for a miss: a survivor is not removed from _coins anywhere else.
void EntryPoint::RaiseSurvivor(const MergeGroup& group) {
    Coin& survivor = *group.survivor;
    const std::int32_t level = survivor.CoinLevel();
    Erase(CoinsOfLevel(level), survivor);
    UpdateMergeValue(level);
    const auto found = std::find(_coins.begin(), _coins.end(), &survivor);
    const auto index = static_cast<std::int32_t>(found - _coins.begin());
    _coins.erase(found);
    _pointValue -= Coin::ValueOfLevel(level);
    survivor.SetLevel(level + 1);
    // Before AddCoin, whose save would otherwise count the raise twice and store level + 2.
    Erase(_risingCoins, survivor);
    AddCoin(survivor, false, index, false);
    tween::LocalJumpTo(survivor.transform(), group.startPosition, 1.0f, 1, kMergeStep);
    survivor.SetTrailState(false);
    if (IEffects* effects = Effects()) {
        effects->PlayMergeFx(survivor.transform().position(), survivor.transform().eulerAngles());
    }
}

void EntryPoint::RemoveMergedCoin(Coin& coin) {
    const std::int32_t level = coin.CoinLevel();
    _pointValue -= Coin::ValueOfLevel(level);
    Erase(CoinsOfLevel(level), coin);
    UpdateMergeValue(level);
    Erase(_coins, coin);
    Erase(_leavingCoins, coin);
    coin.object().SetActive(false);
    coin.ResetCoin();
    PoolManager<Coin>::AddObjectToPool(coin);
    // After ResetCoin, which switches the trail on.
    coin.SetTrailState(false);
    if (&coin == _lastMergeCoin) {
        engine().scheduler().Invoke(this, "AdjustCoinPositions", kAdjustDelay, [this] { AdjustCoinPositions(); });
    }
}

void EntryPoint::AdjustCoinPositions() {
    // With no coin left there is no last move to end the merge, so it ends here.
    if (_coins.empty()) {
        EndMerge();
        return;
    }
    for (std::size_t i = 0; i < _coins.size(); ++i) {
        Transform& placement = _coins[i]->transform();
        tween::Kill(placement);
        TweenHandle move = tween::LocalMoveTo(placement, _coinPositions.at(i), kAdjustSeconds);
        if (i + 1 == _coins.size()) move.OnComplete([this] { EndMerge(); });
    }
}

// The flag is cleared before the board is told, or GetMergeValue would still answer -1. Raised
// survivors may have completed a new group of three, which can count only from now on. The final
// save writes the coins' plain levels.
void EntryPoint::EndMerge() {
    _inMerge = false;
    _lastMergeCoin = nullptr;
    _mergeGroups.clear();
    _leavingCoins.clear();
    _risingCoins.clear();
    Board().UpdateMergePossibility();
    SavePointData();
}
