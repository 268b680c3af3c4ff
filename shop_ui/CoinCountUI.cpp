/*
 * Keeps the money and income labels in step with the game by listening to two sources. The board's
 * income arrives through a subscription made in OnCreate, the wallet's amount through a listener
 * added before the first frame. Both amounts go straight into label text, and a wallet
 * announcement also makes the icon hop.
 */
#include "shop_ui/CoinCountUI.h"

#include <fmt/format.h>

#include "board/BoardEvents.h"
#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/SceneReference.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/MoneyText.h"

void CoinCountUI::OnCreate() {
    // The callback holds a bare this, so the subscription is kept as a member and must not outlive
    // the component.
    _incomeSubscription = BoardEvents::IncomeChanged.Subscribe([this](float income) { SetIncome(income); });
}

void CoinCountUI::OnBeforeFirstFrame() {
    GameDirector& director = Referenced(GameDirector::instance(), "CoinCountUI", "GameDirector.instance");
    CoinCountManager& wallet = Referenced(director.coinCountManager, "GameDirector", "coinCountManager");
    UpdateCoinText(wallet.coinCount(), false);
    wallet.AddListener(*this);
    _wallet = MakeRef(wallet);
}

void CoinCountUI::OnDestroyed() {
    if (CoinCountManager* wallet = _wallet.get()) wallet->RemoveListener(*this);
}

void CoinCountUI::CoinCountUpdated(std::int32_t updatedCoinCount) { UpdateCoinText(updatedCoinCount, true); }

void CoinCountUI::SetIncome(float incomePerSecond) {
    Referenced(incomeText, "CoinCountUI", "incomeText").text = fmt::format("${:.1f} / Sec", incomePerSecond);
}

void CoinCountUI::UpdateCoinText(std::int32_t coinCount, bool animated) {
    Referenced(coinCountText, "CoinCountUI", "coinCountText").text = MoneyText::Format(coinCount);
    if (!animated) return;
    RectTransform& icon = Referenced(coinIconTransform, "CoinCountUI", "coinIconTransform");
    tween::Kill(icon);
    // A killed hop can leave the icon in mid-air, say at y 12. Without this reset the next hop
    // would return to 12 and the icon would creep upwards.
    icon.anchoredPosition.y = 0.0f;
    // Two loops of 0.1 s, up to 20 and back to 0.
    tween::AnchorPosTo(icon, {icon.anchoredPosition.x, 20.0f}, 0.1f).Loops(2, LoopMode::BackAndForth);
}
