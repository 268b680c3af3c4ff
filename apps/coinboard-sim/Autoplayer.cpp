#include "apps/coinboard-sim/Autoplayer.h"

#include <cmath>
#include <limits>

#include "apps/coinboard-sim/GameScreen.h"
#include "apps/coinboard-sim/PlayerSight.h"
#include "board/BoardManager.h"
#include "board/CoinManager.h"
#include "board/EntryPoint.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/UpgradeData.h"
#include "platform/scene/Transform.h"
#include "scenes/GameSceneParts.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"

namespace {

constexpr float kShortestLook = 0.1f;  // unscaled seconds between two looks
constexpr float kLongestLook = 0.3f;
// From the touch to the coin meeting what is under the landing spot (its
// flight lasts 0.2 s; the slot's mouth takes it a little before the end).
constexpr float kCoinArrivalSeconds = 0.15f;
// A slot whose centre has passed the landing spot by up to this many degrees
// can still take the coin (its mouth and the coin have a width).
constexpr float kMouthReachDegrees = 12.0f;

std::int32_t PriceOf(const UpgradeButton& button) { return button.upgradeData->GetPrice(); }

// Degrees about the board's centre, in the ground plane.
float AngleAbout(math::Vec3 centre, math::Vec3 point) {
    const math::Vec3 offset = point - centre;
    return std::atan2(offset.x, offset.z) * (180.0f / 3.14159265f);
}

// How far a point at `from` degrees still has to turn, in the board's
// direction, to reach `to`: 0 up to 360.
float TurnTo(float from, float to, float direction) {
    const float turn = std::fmod((to - from) * direction, 360.0f);
    return turn < 0.0f ? turn + 360.0f : turn;
}

}  // namespace

Autoplayer::Autoplayer(GameScreen& screen, AutoplayStrategy strategy, std::int32_t seed)
    : _screen(screen), _strategy(strategy) {
    _reaction.Seed(seed);
}

void Autoplayer::Act(float seconds) {
    if (seconds < _nextLook) return;
    _nextLook = seconds + _reaction.Range(kShortestLook, kLongestLook);
    const GameDirector* director = GameDirector::instance();
    if (director == nullptr) return;
    WatchBoard(*director, seconds);
    if (PressContinue() || PressTutorialButton()) return;
    const UpgradeButton* purchase = _strategy == AutoplayStrategy::Cheapest ? ChooseCheapest(*director)
                                                                            : ChooseSavingForMerges(*director);
    if (purchase != nullptr) {
        _screen.Touch(sight::CentreOf(*purchase));
        return;
    }
    _screen.Touch(sight::BoardPoint(_screen));
}

void Autoplayer::WatchBoard(const GameDirector& director, float seconds) {
    const BoardManager* board = GameSceneParts::Of(director).boardManager;
    if (board == nullptr || board->entryPoints.empty() || board->entryPoints.front()->coinStartPosition == nullptr)
        return;
    const float angle =
        AngleAbout(board->transform().position(), board->entryPoints.front()->coinStartPosition->position());
    if (_lastBoardAngle && seconds > _lastLookSeconds) {
        float turned = std::remainder(angle - *_lastBoardAngle, 360.0f);
        _boardDegreesPerSecond = turned / (seconds - _lastLookSeconds);
    }
    _lastBoardAngle = angle;
    _lastLookSeconds = seconds;
}

bool Autoplayer::PressContinue() {
    const RectTransform* button = sight::CardContinueButton(_screen);
    if (button == nullptr || !sight::IsGrownIn(*button)) return false;
    _screen.Touch(GameScreen::CentreOf(*button));
    return true;
}

bool Autoplayer::PressTutorialButton() {
    // The running tutorial's button, whether its hand shows or still waits
    // for the start screen to go.
    const UpgradeButton* button = sight::TutorialButton(*GameDirector::instance());
    if (button == nullptr) return false;
    _screen.Touch(sight::CentreOf(*button));
    return true;
}

const UpgradeButton* Autoplayer::UsefulCoin(const GameDirector& director) const {
    const UpgradeButton* coin = GameSceneParts::Of(director).upgradeUI->GetButtonWithKey(KeyForInt::AddCoinLevel);
    if (!sight::IsLit(coin) || director.coinManager->PendingPaidCoins() > 0) return nullptr;
    const BoardManager& board = *GameSceneParts::Of(director).boardManager;
    const Transform* landing = director.coinManager->targetPosition;
    if (landing == nullptr || _boardDegreesPerSecond == 0.0f) return nullptr;  // waits for a turning board
    const math::Vec3 centre = board.transform().position();
    const float direction = _boardDegreesPerSecond > 0.0f ? 1.0f : -1.0f;
    const float arrival = std::abs(_boardDegreesPerSecond) * kCoinArrivalSeconds;
    const float spot = AngleAbout(centre, landing->position());
    // What takes the coin if whatever has passed the spot by less than `reach`
    // degrees when the coin gets there still catches it: a slot, or null for
    // the obstacle.
    auto catcher = [&](float reach) -> const EntryPoint* {
        const EntryPoint* first = nullptr;
        float firstTurn = std::numeric_limits<float>::max();
        auto consider = [&](math::Vec3 point, const EntryPoint* slot) {
            const float turn = TurnTo(AngleAbout(centre, point) + (arrival - reach) * direction, spot, direction);
            if (turn < firstTurn) {
                firstTurn = turn;
                first = slot;
            }
        };
        for (const EntryPoint* slot : board.entryPoints)
            if (slot->coinStartPosition != nullptr) consider(slot->coinStartPosition->position(), slot);
        if (board.obstacleSphere != nullptr) consider(board.obstacleSphere->position(), nullptr);
        return first;
    };
    // The exact reach of a slot's mouth depends on the speed and the coin's
    // path: both ends of it must give a slot with room.
    for (float reach : {0.0f, kMouthReachDegrees}) {
        const EntryPoint* slot = catcher(reach);
        if (slot == nullptr || !slot->HasRoom()) return nullptr;
    }
    return coin;
}

const UpgradeButton* Autoplayer::ChooseCheapest(const GameDirector& director) const {
    if (GameSceneParts::Of(director).upgradeUI == nullptr || GameSceneParts::Of(director).boardManager == nullptr || director.coinManager == nullptr)
        return nullptr;
    const UpgradeButton* cheapest = nullptr;
    std::int32_t cheapestPrice = std::numeric_limits<std::int32_t>::max();
    const UpgradeButton* candidates[] = {GameSceneParts::Of(director).upgradeUI->GetButtonWithKey(KeyForInt::MergeCoinsLevel),
                                         GameSceneParts::Of(director).upgradeUI->GetButtonWithKey(KeyForInt::IncomeUpgrade),
                                         UsefulCoin(director)};
    for (const UpgradeButton* button : candidates) {
        if (!sight::IsLit(button)) continue;
        if (PriceOf(*button) < cheapestPrice) {
            cheapestPrice = PriceOf(*button);
            cheapest = button;
        }
    }
    return cheapest;
}

const UpgradeButton* Autoplayer::ChooseSavingForMerges(const GameDirector& director) const {
    if (GameSceneParts::Of(director).upgradeUI == nullptr || GameSceneParts::Of(director).boardManager == nullptr || director.coinManager == nullptr ||
        director.coinCountManager == nullptr)
        return nullptr;
    const UpgradeButton* merge = GameSceneParts::Of(director).upgradeUI->GetButtonWithKey(KeyForInt::MergeCoinsLevel);
    if (GameSceneParts::Of(director).boardManager->HasMergeablePoint()) return sight::IsLit(merge) ? merge : nullptr;
    if (const UpgradeButton* coin = UsefulCoin(director)) return coin;
    const UpgradeButton* income = GameSceneParts::Of(director).upgradeUI->GetButtonWithKey(KeyForInt::IncomeUpgrade);
    if (!sight::IsLit(income)) return nullptr;
    const std::int64_t reserve = merge != nullptr ? PriceOf(*merge) : 0;
    const std::int64_t leftOver = std::int64_t{director.coinCountManager->coinCount()} - PriceOf(*income);
    return leftOver >= reserve ? income : nullptr;
}
