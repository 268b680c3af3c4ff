#include "apps/coinboard-sim/Autoplayer.h"

#include <cmath>
#include <limits>

#include "apps/coinboard-sim/GameScreen.h"
#include "board/BoardManager.h"
#include "board/CoinManager.h"
#include "board/EntryPoint.h"
#include "core/GameDirector.h"
#include "platform/scene/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/TutorialUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeData.h"
#include "shop_ui/UpgradeUI.h"

namespace {

constexpr float kLookEvery = 0.2f;                    // unscaled seconds
constexpr math::Vec2 kBoardPoint{540.0f, 1250.0f};    // reference-canvas pixels over the board

bool IsUsable(const UpgradeButton* button) {
    return button != nullptr && button->button != nullptr && button->button->IsInteractable() &&
           button->object().IsActiveInHierarchy();
}

bool AnySlotHasRoom(const BoardManager& board) {
    for (const EntryPoint* slot : board.entryPoints)
        if (slot->HasRoom()) return true;
    return false;
}

}  // namespace

void Autoplayer::Act(float seconds) {
    if (seconds < _nextLook) return;
    _nextLook = seconds + kLookEvery;
    if (GameDirector::instance() == nullptr) return;
    if (PressContinue() || PressTutorialButton() || BuyCheapest()) return;
    _screen.Touch(_screen.FromCanvas(kBoardPoint));
}

bool Autoplayer::PressContinue() {
    const RectTransform* button = _screen.Control("continue");
    if (button == nullptr || !button->object().IsActiveInHierarchy()) return false;
    if (button->transform().localScale().x < 0.99f) return false;  // still growing in
    _screen.Touch(GameScreen::CentreOf(*button));
    return true;
}

bool Autoplayer::PressTutorialButton() {
    const TutorialUI* tutorial = GameDirector::instance()->tutorialUI;
    if (tutorial == nullptr || tutorial->handTransform == nullptr) return false;
    if (!tutorial->handTransform->object().IsActiveInHierarchy()) return false;
    // The hand stands straight below its button: press the button nearest above it.
    const math::Vec2 hand = GameScreen::CentreOf(*tutorial->handTransform);
    const RectTransform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const RectTransform* button : {tutorial->mergeCoinButton, tutorial->addCoinButton, tutorial->incomeButton}) {
        if (button == nullptr) continue;
        const float distance = std::abs(GameScreen::CentreOf(*button).x - hand.x);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = button;
        }
    }
    if (best == nullptr) return false;
    _screen.Touch(GameScreen::CentreOf(*best));
    return true;
}

bool Autoplayer::BuyCheapest() {
    const GameDirector& director = *GameDirector::instance();
    if (director.upgradeUI == nullptr || director.boardManager == nullptr || director.coinManager == nullptr)
        return false;
    const UpgradeButton* cheapest = nullptr;
    std::int32_t cheapestPrice = std::numeric_limits<std::int32_t>::max();
    for (KeyForInt key : {KeyForInt::MergeCoinsLevel, KeyForInt::IncomeUpgrade, KeyForInt::AddCoinLevel}) {
        const UpgradeButton* button = director.upgradeUI->GetButtonWithKey(key);
        if (!IsUsable(button)) continue;
        if (key == KeyForInt::AddCoinLevel &&
            (director.coinManager->PendingPaidCoins() > 0 || !AnySlotHasRoom(*director.boardManager)))
            continue;
        const std::int32_t price = button->upgradeData->GetPrice();
        if (price < cheapestPrice) {
            cheapestPrice = price;
            cheapest = button;
        }
    }
    if (cheapest == nullptr) return false;
    _screen.Touch(GameScreen::CentreOf(*RectTransform::Of(cheapest->object())));
    return true;
}
