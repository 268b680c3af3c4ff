/*
 * Answers the questions a simulated player asks before each touch, by reading the live scene
 * through GameDirector, its scene parts and GameScreen. Everything is looked up afresh on each
 * call and nothing is kept here. A missing or hidden piece comes back as null or false, so the
 * lookups can be chained without checks in between.
 */
#include "apps/coinboard-sim/PlayerSight.h"

#include "apps/coinboard-sim/GameScreen.h"
#include "core/GameDirector.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameSceneParts.h"
#include "shop_ui/TutorialUI.h"
#include "shop_ui/UpgradeButton.h"
#include "shop_ui/UpgradeUI.h"

namespace {

constexpr math::Vec2 kBoardPoint{540.0f, 1250.0f};  // reference-canvas pixels over the board

}  // namespace

namespace sight {

const UpgradeButton* ShopButton(const GameDirector& director, KeyForInt key) {
    return GameSceneParts::Of(director).upgradeUI != nullptr ? GameSceneParts::Of(director).upgradeUI->GetButtonWithKey(key) : nullptr;
}

// Accepts null, so the result of ShopButton or TutorialButton can be passed straight in.
bool IsLit(const UpgradeButton* button) {
    return button != nullptr && button->button != nullptr && button->button->IsInteractable() &&
           button->object().IsActiveInHierarchy();
}

const UpgradeButton* TutorialButton(const GameDirector& director) {
    const TutorialUI* tutorial = director.tutorialUI;
    if (tutorial == nullptr || !tutorial->IsTutorialActive()) return nullptr;
    return ShopButton(director, tutorial->activeTutorialKey());
}

// Can be false while TutorialButton already returns a button, because the hand object is activated
// separately from the tutorial.
bool IsTutorialHandShown(const GameDirector& director) {
    const TutorialUI* tutorial = director.tutorialUI;
    return tutorial != nullptr && tutorial->IsTutorialActive() && tutorial->handTransform != nullptr &&
           tutorial->handTransform->object().IsActiveInHierarchy();
}

const RectTransform* CardContinueButton(const GameScreen& screen) {
    const RectTransform* button = screen.Control("continue");
    return button != nullptr && button->object().IsActiveInHierarchy() ? button : nullptr;
}

// Reads only the button's own x scale; the margin accepts 0.995 as full size but not 0.95.
bool IsGrownIn(const RectTransform& continueButton) { return continueButton.transform().localScale().x >= 0.99f; }

// The button's object must carry a RectTransform, since the result is dereferenced unchecked.
math::Vec2 CentreOf(const UpgradeButton& button) { return GameScreen::CentreOf(*RectTransform::Of(button.object())); }

math::Vec2 BoardPoint(const GameScreen& screen) { return screen.FromCanvas(kBoardPoint); }

}  // namespace sight
