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
#include "core/PersistenceKeys.h"
#include "platform/scene/Component.h"

class RectTransform;
class Label;
class Object;

class TutorialUI : public Component {
public:
    // Scene references.
    RectTransform* handTransform = nullptr;
    Label* tutorialText = nullptr;
    RectTransform* addCoinButton = nullptr;
    RectTransform* mergeCoinButton = nullptr;
    RectTransform* incomeButton = nullptr;
    Object* blockImage = nullptr;

    void DoIncomeTutorial();
    void DoAddCoinTutorial();
    // Called by the board whenever it finds a slot to merge while the merge
    // tutorial is not completed; each call shows the same tutorial again.
    void DoMergeTutorial();
    // Closes the running tutorial when `tutorialKey` is its key; any other key does nothing.
    void CloseTutorial(KeyForInt tutorialKey);

    // Rocks the hand and starts the first tutorial not yet completed.
    void OnBeforeFirstFrame() override;
    // The hand stays 100 canvas units below its button while a tutorial shows.
    void OnFrame() override;

private:
    void StartTutorial(KeyForInt key, const char* text, RectTransform* target, bool showsBlocker);

    // HighestLevelReached at the start and ShieldUpgrade once a tutorial
    // has closed: neither belongs to a tutorial, so both mean none runs.
    KeyForInt _activeTutorialKey = KeyForInt::HighestLevelReached;
    RectTransform* _handPosition = nullptr;  // the hand's target
    bool _isTutorialActive = false;
};
