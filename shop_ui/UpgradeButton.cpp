#include "shop_ui/UpgradeButton.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/CoinCountManager.h"
#include "core/GameDirector.h"
#include "core/IEffects.h"
#include "core/SceneReference.h"
#include "core/UpgradeData.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shop_ui/MoneyText.h"
#include "shop_ui/TutorialUI.h"

namespace {

constexpr std::int64_t kDiscountStep = 5;
// The refusal's wobble: a swing about the pivot that dies out. A punch, not
// a shake, because a shake draws from the game's random sequence.
constexpr math::Vec3 kRefusalSwing{0.0f, 0.0f, 8.0f};  // degrees
constexpr float kRefusalSeconds = 0.35f;
constexpr int kRefusalSwings = 4;

// Raw key of a button's discount: "CostDecrease" followed by the upgrade key's name.
std::string CostDecreaseKey(KeyForInt upgradeKey) { return "CostDecrease" + std::string(NameOf(upgradeKey)); }

std::string LevelLabel(std::int32_t level) { return "Level " + std::to_string(level); }

// The formula price at the current level without any discount.
std::int64_t UndiscountedCost(UpgradeData& data) {
    data.costDecrease = 0;
    return data.GetCost();
}

template <typename T>
T& ButtonField(T* reference, const char* field) {
    return Referenced(reference, "UpgradeButton", field);
}

}  // namespace

void UpgradeButton::EnableButton() {
    ButtonField(overlay, "overlay").SetActive(false);
    ButtonField(button, "button").interactable = true;
}

void UpgradeButton::DisableButton() {
    ButtonField(overlay, "overlay").SetActive(true);
    ButtonField(button, "button").interactable = false;
}

void UpgradeButton::SetupButton() {
    UpdateButton();
    ButtonField(nameText, "nameText").text = Data().upgradeName;
    ButtonField(upgradeIcon, "upgradeIcon").sprite = Data().upgradeIcon;
}

void UpgradeButton::UpdateButton() {
    const UpgradeData& data = Data();
    const std::int32_t level = StoredUpgradeLevel(data.upgradeKey);
    _cost = data.GetPrice();
    // A button the board has put in the maximum state shows it until the
    // board takes it out again, so the labels never show a price that a
    // press would not buy.
    if ((data.maxLevel >= 0 && level >= data.maxLevel) || _reachedMaxLevel) {
        ShowMax();
        return;
    }
    ButtonField(levelText, "levelText").text = LevelLabel(level);
    ButtonField(costText, "costText").text = MoneyText::Format(_cost);
}

void UpgradeButton::IncreaseCostDecrease() {
    UpgradeData& data = Data();
    const std::int64_t undiscounted = UndiscountedCost(data);
    // At most the undiscounted price less 1, and never smaller than before.
    const std::int64_t enlarged = std::min<std::int64_t>(_costDecrease + kDiscountStep, undiscounted - 1);
    _costDecrease = static_cast<std::int32_t>(std::max<std::int64_t>(_costDecrease, enlarged));
    data.costDecrease = _costDecrease;
    engine().store().SetInt(CostDecreaseKey(data.upgradeKey), _costDecrease);
    UpdateButton();
}

void UpgradeButton::SetOrResetMax(bool setMax) {
    if (setMax) {
        ShowMax();
        return;
    }
    _reachedMaxLevel = false;
    ButtonField(costText, "costText").text = std::to_string(_cost);
    ButtonField(levelText, "levelText").text = LevelLabel(StoredUpgradeLevel(Data().upgradeKey));
}

void UpgradeButton::ClickedButton() {
    if (_reachedMaxLevel) return;
    GameDirector& director = Referenced(_gameDirector, "UpgradeButton", "GameDirector.instance");
    director.ClickedUpgradeButton(Data());
    UpdateButton();
    Referenced(director.tutorialUI, "GameDirector", "tutorialUI").CloseTutorial(Data().upgradeKey);
}

void UpgradeButton::RefusedPress() {
    // A second refusal starts again from rest instead of adding to the first.
    tween::Kill(transform(), true);
    tween::PunchRotation(transform(), kRefusalSwing, kRefusalSeconds, kRefusalSwings);
    GameDirector& director = Referenced(_gameDirector, "UpgradeButton", "GameDirector.instance");
    Referenced(director.fxManager, "GameDirector", "fxManager").PlayDeniedFX();
}

void UpgradeButton::SetButtonStateForTutorial(bool state) {
    _disabledForTutorial = !state;
    if (!state) DisableButton();
}

void UpgradeButton::OnCreate() {
    UpgradeData& data = Data();
    // The store is outside input: a negative discount would raise the price,
    // and one above the undiscounted price less 1 would make it free. No step
    // grows it that far, and prices rise with the level, so a discount the
    // game stored is never cut here.
    const std::string key = CostDecreaseKey(data.upgradeKey);
    const std::int32_t stored = engine().store().GetInt(key, 0);
    const std::int64_t cap = std::max<std::int64_t>(UndiscountedCost(data) - 1, 0);
    _costDecrease = static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, 0, cap));
    if (_costDecrease != stored) {
        engine().log().Write("shop: the stored " + key + " " + std::to_string(stored) + " is outside 0.." +
                             std::to_string(cap) + "; read as " + std::to_string(_costDecrease));
    }
    data.costDecrease = _costDecrease;
    Button& pressed = ButtonField(button, "button");
    _pressListener = pressed.onPress.AddListener([this] { ClickedButton(); });
    _refusedListener = pressed.onRefusedPress.AddListener([this] { RefusedPress(); });
    _boundButton = MakeRef(pressed);
}

void UpgradeButton::OnBeforeFirstFrame() {
    _gameDirector = GameDirector::instance();
    _cost = Data().GetPrice();
}

void UpgradeButton::OnPhysicsStep(float) {
    if (_reachedMaxLevel || _disabledForTutorial) return;
    // The wallet's amount is the stored money (it stores every change), and
    // reading it builds no key text, so the poll costs nothing per step.
    const GameDirector& director = Referenced(_gameDirector, "UpgradeButton", "GameDirector.instance");
    if (Referenced(director.coinCountManager, "GameDirector", "coinCountManager").coinCount() < _cost) {
        DisableButton();
    } else {
        EnableButton();
    }
}

void UpgradeButton::OnDestroyed() {
    if (Button* bound = _boundButton.get()) {
        bound->onPress.RemoveListener(_pressListener);
        bound->onRefusedPress.RemoveListener(_refusedListener);
    }
}

UpgradeData& UpgradeButton::Data() const { return ButtonField(upgradeData, "upgradeData"); }

void UpgradeButton::ShowMax() {
    ButtonField(levelText, "levelText").text = "Max Level";
    ButtonField(costText, "costText").text = "Max";
    _reachedMaxLevel = true;
    DisableButton();
}
