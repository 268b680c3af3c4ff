#pragma once
// What the sim's players (Autoplayer, HumanPlayer) read off the game screen
// and where they put their finger: the shop buttons that would take a
// press, the button the running tutorial points at, the discovery card's
// continue button once the card has grown in, and a point over the board.
// Returned pointers live as long as the game scene.
#include "core/PersistenceKeys.h"
#include "platform/math/Math.h"

class GameDirector;
class GameScreen;
class RectTransform;
class UpgradeButton;

namespace sight {

// The shop's merge, add-coin or income button, or null.
const UpgradeButton* ShopButton(const GameDirector& director, KeyForInt key);
// Shown and interactable: a press would buy (the button "lights up").
bool IsLit(const UpgradeButton* button);
// The running tutorial's shop button, whether its hand shows or still
// waits for the start screen to go; null when no tutorial runs.
const UpgradeButton* TutorialButton(const GameDirector& director);
// The tutorial's hand shows under its button.
bool IsTutorialHandShown(const GameDirector& director);
// The discovery card's continue button, or null when no card shows.
const RectTransform* CardContinueButton(const GameScreen& screen);
// The card has grown to its full size, so its continue button can be read.
bool IsGrownIn(const RectTransform& continueButton);

// Screen pixels of a shop button's centre.
math::Vec2 CentreOf(const UpgradeButton& button);
// Screen pixels of a point over the board, where a tap speeds it up.
math::Vec2 BoardPoint(const GameScreen& screen);

}  // namespace sight
