#pragma once
// The shop panel and its buttons. The list must begin with the merge,
// add-coin and income buttons, in that order: the tutorial and the
// lookups by key reach them by their place in the list. Buttons after
// those three are set up like the others and left alone by the tutorial.
//
// The board's announcements reach the buttons through here: the merge
// button is in its maximum state while no merge is offered (so no merge is
// sold that cannot happen), and the add-coin button shows its new price
// once a bought coin lands.
#include <vector>

#include "core/Hook.h"
#include "core/IShop.h"
#include "core/PersistenceKeys.h"
#include "platform/scene/Component.h"

class PanelGroup;
class UpgradeButton;

class UpgradeUI : public Component, public IShop {
public:
    // Scene references.
    PanelGroup* canvasGroup = nullptr;
    std::vector<UpgradeButton*> upgradeButtons;  // merge, add coin, income, then any others
    bool autoSetup = false;                      // designer flag; the buttons are set up before the first frame either way

    void SetupButtons();
    // Fades the panel in over 0.1 real seconds.
    void Show() override;
    // Hides the panel at once.
    void Hide();
    // The add-coin button's; a shop without one stops the operation.
    void IncreaseAddCoinDiscount() override;
    // The merge, add-coin or income button; null for any other key, or when
    // the list is too short to hold it.
    UpgradeButton* GetButtonWithKey(KeyForInt upgradeKey) const;
    // Leaves only the tutorial's button usable among the first three; any
    // key that is none of theirs releases all three.
    void DisableButtonsForTutorial(KeyForInt tutorialKey);
    // Locks all three tutorial buttons, for the pause between two tutorials.
    void LockButtonsForTutorial();

    // Listens to the board.
    void OnCreate() override;
    void OnBeforeFirstFrame() override;

private:
    HookSubscription _mergeOfferSubscription;
    HookSubscription _coinLandedSubscription;
};
