#pragma once
// One shop button: it sells one upgrade, shows its name, icon, level and
// price, and asks the director to buy it when pressed. It is in one of four
// states: available (overlay hidden, interactable), unaffordable (overlay
// shown, not interactable), locked by the tutorial (shown as unaffordable,
// whatever the money) and maximum ("Max Level" / "Max", presses ignored).
// Affordability is polled every physics step against the wallet, whose
// amount is the stored money. It polls rather than listens to the wallet
// because availability also follows the price (the stored level, the
// discount, the board's maximum state) and the tutorial's lock, which
// change without a word from the wallet; one check a step covers them all
// and costs no more than a comparison. A press on it while it is not available is
// answered in that frame: the button wobbles and the effects manager plays
// the refusal.
//
// The button keeps a discount of its own under the raw key "CostDecrease"
// followed by the upgrade key's name; it is mirrored into the shared
// upgrade record, so every reader of the price sees it.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UIEvent.h"

struct UpgradeData;
class Label;
class Image;
class Button;
class Object;
class GameDirector;

class UpgradeButton : public Component {
public:
    // Scene references.
    UpgradeData* upgradeData = nullptr;  // shared record; its costDecrease is written here
    Label* nameText = nullptr;
    Label* costText = nullptr;   // the price in the money text, or "Max"
    Label* levelText = nullptr;  // "Level N" or "Max Level"
    Image* upgradeIcon = nullptr;
    Button* button = nullptr;    // its press is bound to ClickedButton and its refused press to RefusedPress at creation
    Object* overlay = nullptr;   // shown while the button is unavailable

    void EnableButton();
    void DisableButton();
    // UpdateButton, then the name and the icon.
    void SetupButton();
    // Prices the upgrade at its stored level and shows that price and level,
    // or the maximum state once the level reaches maxLevel.
    void UpdateButton();
    // Enlarges the discount by 5, keeping the discounted formula price at 1
    // or more at the current level, stores it and redraws.
    void IncreaseCostDecrease();
    // true: the maximum state. false: leaves it and shows the price as a
    // plain integer and the level; the next poll enables an affordable button.
    void SetOrResetMax(bool setMax);
    // Ignored in the maximum state. Otherwise asks the director to buy,
    // redraws, and closes the tutorial of this upgrade's key, whether or
    // not the purchase went through.
    void ClickedButton();
    // A press the button refused (locked, unaffordable or at its maximum):
    // a short wobble, and the effects manager's refusal sound and vibration.
    void RefusedPress();
    // false locks the button (and disables it); true unlocks it, and the
    // next poll enables it if it is affordable.
    void SetButtonStateForTutorial(bool state);
    bool IsLockedForTutorial() const { return _disabledForTutorial; }

    // Reads the stored discount and binds the press.
    void OnCreate() override;
    void OnBeforeFirstFrame() override;
    void OnPhysicsStep(float step) override;
    void OnDestroyed() override;

private:
    UpgradeData& Data() const;
    void ShowMax();

    GameDirector* _gameDirector = nullptr;  // the scene's director, taken before the first frame
    bool _reachedMaxLevel = false;
    std::int32_t _cost = 0;          // the price now
    std::int32_t _costDecrease = 0;  // the discount, never negative
    bool _disabledForTutorial = false;
    Ref<Button> _boundButton;
    UIEvent<>::ListenerId _pressListener = 0;
    UIEvent<>::ListenerId _refusedListener = 0;
};
