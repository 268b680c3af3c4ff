/*
 * Connects the shop's buttons to the board and the tutorial. Buttons are found by their place in
 * the list, not by the key in their upgrade record, so reordering the list redirects the board's
 * announcements, the discount and the tutorial locks alike. The board handlers skip a button that
 * the lookup does not find.
 */
#include "shop_ui/UpgradeUI.h"

#include <array>
#include <cstddef>

#include "board/BoardEvents.h"
#include "core/SceneReference.h"
#include "shop_ui/CanvasHelper.h"
#include "shop_ui/UpgradeButton.h"

namespace {

// The tutorial's buttons, by their place at the head of the list.
constexpr std::size_t kMergeEntry = 0;
constexpr std::size_t kAddCoinEntry = 1;
constexpr std::size_t kIncomeEntry = 2;
constexpr std::size_t kTutorialEntries = 3;

}  // namespace

void UpgradeUI::OnCreate() {
    // The flag is inverted: an offer takes the merge button out of its maximum state, and no offer
    // puts it in, where ClickedButton returns early.
    _mergeOfferSubscription = BoardEvents::MergeOfferChanged.Subscribe([this](bool offered) {
        if (UpgradeButton* merge = GetButtonWithKey(KeyForInt::MergeCoinsLevel)) merge->SetOrResetMax(!offered);
    });
    // ClickedButton already redraws at the press; this redraw reads the stored level again at the
    // landing.
    _coinLandedSubscription = BoardEvents::CoinLanded.Subscribe([this] {
        if (UpgradeButton* addCoin = GetButtonWithKey(KeyForInt::AddCoinLevel)) addCoin->UpdateButton();
    });
}

void UpgradeUI::SetupButtons() {
    for (UpgradeButton* button : upgradeButtons) Referenced(button, "UpgradeUI", "upgradeButtons").SetupButton();
}

void UpgradeUI::Show() { CanvasHelper::Show(Referenced(canvasGroup, "UpgradeUI", "canvasGroup"), 0.1f, 0.0f); }

void UpgradeUI::Hide() { CanvasHelper::Hide(Referenced(canvasGroup, "UpgradeUI", "canvasGroup")); }

void UpgradeUI::IncreaseAddCoinDiscount() {
    Referenced(GetButtonWithKey(KeyForInt::AddCoinLevel), "UpgradeUI", "the add-coin button").IncreaseCostDecrease();
}

UpgradeButton* UpgradeUI::GetButtonWithKey(KeyForInt upgradeKey) const {
    std::size_t entry = 0;
    switch (upgradeKey) {
        case KeyForInt::MergeCoinsLevel: entry = kMergeEntry; break;
        case KeyForInt::AddCoinLevel: entry = kAddCoinEntry; break;
        case KeyForInt::IncomeUpgrade: entry = kIncomeEntry; break;
        default: return nullptr;
    }
    return entry < upgradeButtons.size() ? upgradeButtons[entry] : nullptr;
}

void UpgradeUI::DisableButtonsForTutorial(KeyForInt tutorialKey) {
    std::array<bool, kTutorialEntries> usable{};
    usable[kMergeEntry] = tutorialKey == KeyForInt::MergeCoinsLevel;
    usable[kAddCoinEntry] = tutorialKey == KeyForInt::AddCoinLevel;
    usable[kIncomeEntry] = tutorialKey == KeyForInt::IncomeUpgrade;
    // AddCoinLevel gives {false, true, false}. ShieldUpgrade matches no entry, so all three become
    // true. Unlocking does not enable a button; its next physics step does, if the money suffices.
    if (!usable[kMergeEntry] && !usable[kAddCoinEntry] && !usable[kIncomeEntry]) usable.fill(true);
    for (std::size_t entry = 0; entry < kTutorialEntries && entry < upgradeButtons.size(); ++entry)
        Referenced(upgradeButtons[entry], "UpgradeUI", "upgradeButtons").SetButtonStateForTutorial(usable[entry]);
}

void UpgradeUI::LockButtonsForTutorial() {
    // The buttons' affordability poll skips locked buttons, so they stay disabled until
    // DisableButtonsForTutorial unlocks them.
    for (std::size_t entry = 0; entry < kTutorialEntries && entry < upgradeButtons.size(); ++entry)
        Referenced(upgradeButtons[entry], "UpgradeUI", "upgradeButtons").SetButtonStateForTutorial(false);
}

void UpgradeUI::OnBeforeFirstFrame() { SetupButtons(); }
