/*
 * Runs the tutorial steps one at a time: income, then adding a coin, and separately merging, which
 * waits for the board to offer a merge. Starting a step records its key and target button, and the
 * frame update then keeps the hand under that button and hides the instruction behind the start
 * screen. Closing a step stores its flag, clears the active key and hands control on, so the
 * stored flags decide where the next launch resumes.
 */
#include "shop_ui/TutorialUI.h"

#include <string>

#include "board/BoardEvents.h"
#include "core/GameDirector.h"
#include "core/IStartScreen.h"
#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "shop_ui/InfoUI.h"
#include "shop_ui/RectPlacement.h"
#include "shop_ui/UpgradeUI.h"

namespace {

constexpr float kAddCoinTutorialDelay = 0.25f;  // game seconds after the income tutorial closes
constexpr float kHandDrop = 100.0f;             // canvas units below the target button

template <typename T>
T& TutorialField(T* reference, const char* field) {
    return Referenced(reference, "TutorialUI", field);
}

// The completion flag of a tutorial: a raw key, the upgrade key's bare name.
std::string FlagKey(KeyForInt tutorialKey) { return std::string(NameOf(tutorialKey)); }

// A flag that was never stored reads as 0, so a new player has completed nothing.
bool IsCompleted(KeyValueStore& store, KeyForInt tutorialKey) { return store.GetInt(FlagKey(tutorialKey), 0) == 1; }

GameDirector& TutorialDirector() { return Referenced(GameDirector::instance(), "TutorialUI", "GameDirector.instance"); }

// The start screen is the one instruction while it is up.
bool IsStartScreenUp() {
    // A director without a start screen counts as one whose screen is down, so the instruction
    // shows at once.
    const IStartScreen* start = TutorialDirector().startUI;
    return start != nullptr && start->IsShown();
}

}  // namespace

void TutorialUI::DoIncomeTutorial() {
    StartTutorial(KeyForInt::IncomeUpgrade, "Click To Add Income Point", incomeButton, true);
}

void TutorialUI::DoAddCoinTutorial() { StartTutorial(KeyForInt::AddCoinLevel, "Click To Add Coin", addCoinButton, false); }

void TutorialUI::DoMergeTutorial() {
    StartTutorial(KeyForInt::MergeCoinsLevel, "Click To Merge Coins", mergeCoinButton, true);
}

// Does nothing unless the key is that of the running step, so closing a step that is not active
// neither stores its flag nor starts what follows it.
void TutorialUI::CloseTutorial(KeyForInt tutorialKey) {
    if (tutorialKey != _activeTutorialKey) return;
    TutorialField(tutorialText, "tutorialText").object().SetActive(false);
    TutorialField(blockImage, "blockImage").SetActive(false);
    // Saved at once: a step done must not come back after a crash.
    KeyValueStore& store = engine().store();
    store.SetInt(FlagKey(tutorialKey), 1);
    store.Save();
    // ShieldUpgrade serves as the idle key: no step here starts with it, so a later close with a
    // step's key returns early.
    _activeTutorialKey = KeyForInt::ShieldUpgrade;
    TutorialField(handTransform, "handTransform").object().SetActive(false);
    _isTutorialActive = false;
    switch (tutorialKey) {
        case KeyForInt::MergeCoinsLevel:
            // Undoes the StopInfo made when the merge step started.
            TutorialField(infoUI, "infoUI").StartInfo();
            TutorialField(upgradeUI, "upgradeUI").DisableButtonsForTutorial(KeyForInt::ShieldUpgrade);
            break;
        case KeyForInt::AddCoinLevel:
            TutorialDirector().CoinTutorialCompleted();
            TutorialField(upgradeUI, "upgradeUI").DisableButtonsForTutorial(KeyForInt::ShieldUpgrade);
            break;
        case KeyForInt::IncomeUpgrade:
            // Locked until the add-coin step sets them: a second income
            // purchase now could leave too little for the tutorial's coin.
            TutorialField(upgradeUI, "upgradeUI").LockButtonsForTutorial();
            engine().scheduler().Invoke(this, "DoAddCoinTutorial", kAddCoinTutorialDelay, [this] { DoAddCoinTutorial(); });
            break;
        default:
            break;
    }
}

void TutorialUI::OnCreate() {
    // An offer may come on any level, so the stored flag is checked each time; once it is 1,
    // offers start nothing.
    _mergeOfferSubscription = BoardEvents::MergeOfferChanged.Subscribe([this](bool offered) {
        if (offered && !IsCompleted(engine().store(), KeyForInt::MergeCoinsLevel)) DoMergeTutorial();
    });
}

void TutorialUI::OnBeforeFirstFrame() {
    tween::RotateTo(TutorialField(handTransform, "handTransform").transform(), math::Vec3(30.0f, 0.0f, 0.0f), 0.5f)
        .Loops(-1, LoopMode::BackAndForth);
    KeyValueStore& store = engine().store();
    // Checked from the later step back: with income stored but not the coin step, the launch
    // resumes at adding a coin.
    if (IsCompleted(store, KeyForInt::AddCoinLevel)) {
        TutorialDirector().CoinTutorialCompleted();
    } else if (IsCompleted(store, KeyForInt::IncomeUpgrade)) {
        DoAddCoinTutorial();
    } else {
        DoIncomeTutorial();
    }
    if (IsCompleted(store, KeyForInt::MergeCoinsLevel)) TutorialField(infoUI, "infoUI").MoveTapToSpeedUp();
}

void TutorialUI::OnFrame() {
    if (!_isTutorialActive) return;
    // Checked every frame, so the text and hand appear as soon as the start screen goes, without a
    // call from it.
    SetInstructionShown(!IsStartScreenUp());
    RectTransform& hand = TutorialField(handTransform, "handTransform");
    const RectTransform& target = TutorialField(_handPosition, "the tutorial's button");
    // Recomputed each frame, so the hand follows a button that moves. The drop is taken off after
    // the conversion, in the hand's own units: a result of (40, -300) puts the hand at (40, -400).
    hand.anchoredPosition = RectPlacement::AnchoredPositionAt(hand, RectPlacement::PivotOnScreen(target)) -
                            math::Vec2(0.0f, kHandDrop);
}

void TutorialUI::StartTutorial(KeyForInt key, const char* text, RectTransform* target, bool showsBlocker) {
    TutorialField(upgradeUI, "upgradeUI").DisableButtonsForTutorial(key);
    if (key == KeyForInt::MergeCoinsLevel) TutorialField(infoUI, "infoUI").StopInfo();
    _activeTutorialKey = key;
    TutorialField(tutorialText, "tutorialText").text = text;
    // Only ever switched on here; CloseTutorial switches it off, whichever step ends.
    if (showsBlocker) TutorialField(blockImage, "blockImage").SetActive(true);
    _handPosition = target;
    SetInstructionShown(!IsStartScreenUp());
    _isTutorialActive = true;
}

void TutorialUI::SetInstructionShown(bool shown) {
    TutorialField(tutorialText, "tutorialText").object().SetActive(shown);
    TutorialField(handTransform, "handTransform").object().SetActive(shown);
}
