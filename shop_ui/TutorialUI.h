#pragma once
// Guides a new player through the first three purchases: income, then
// (0.25 game seconds after it) add coin, and merge the first time the board
// finds coins to merge. Each tutorial shows a line of text and a rocking
// hand under its shop button and locks the other tutorial buttons; the
// income and merge tutorials also show a blocker. In the pause between the
// income and add-coin tutorials all three are locked. A press of its button
// closes it, and its completion is saved at once under the raw key of the
// upgrade's name ("IncomeUpgrade", "AddCoinLevel", "MergeCoinsLevel"), so a
// completed tutorial never returns.
//
// One instruction shows at a time: while the start screen is up, a running
// tutorial keeps its text and hand hidden and shows them once it has gone.
// The blocker covers the shop buttons the tutorial locks; the board stays
// open to touches.
#include "core/Hook.h"
#include "core/PersistenceKeys.h"
#include "platform/scene/Component.h"

class InfoUI;
class Label;
class Object;
class RectTransform;
class UpgradeUI;

class TutorialUI : public Component {
public:
    // Scene references.
    UpgradeUI* upgradeUI = nullptr;  // its first three buttons are the tutorials'
    InfoUI* infoUI = nullptr;        // the tap-to-speed hint makes way for the merge tutorial
    RectTransform* handTransform = nullptr;
    Label* tutorialText = nullptr;
    RectTransform* addCoinButton = nullptr;
    RectTransform* mergeCoinButton = nullptr;
    RectTransform* incomeButton = nullptr;
    Object* blockImage = nullptr;

    void DoIncomeTutorial();
    void DoAddCoinTutorial();
    // Runs whenever the board offers a merge while the merge tutorial is not
    // completed; each call shows the same tutorial again.
    void DoMergeTutorial();
    // Closes the running tutorial when `tutorialKey` is its key; any other key does nothing.
    void CloseTutorial(KeyForInt tutorialKey);

    // A tutorial runs, whether or not the start screen still hides it.
    bool IsTutorialActive() const { return _isTutorialActive; }
    // The upgrade key of the running tutorial; meaningful only while one runs.
    KeyForInt activeTutorialKey() const { return _activeTutorialKey; }

    // Listens to the board's merge offer.
    void OnCreate() override;
    // Rocks the hand and starts the first tutorial not yet completed.
    void OnBeforeFirstFrame() override;
    // While a tutorial runs: its text and hand show unless the start screen
    // is up, and the hand stays 100 canvas units below its button.
    void OnFrame() override;

private:
    void StartTutorial(KeyForInt key, const char* text, RectTransform* target, bool showsBlocker);
    // Shows or hides the running tutorial's text and hand.
    void SetInstructionShown(bool shown);

    // HighestLevelReached at the start and ShieldUpgrade once a tutorial
    // has closed: neither belongs to a tutorial, so both mean none runs.
    KeyForInt _activeTutorialKey = KeyForInt::HighestLevelReached;
    RectTransform* _handPosition = nullptr;  // the hand's target
    HookSubscription _mergeOfferSubscription;
    bool _isTutorialActive = false;
};
