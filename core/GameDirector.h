#pragma once
// The centre of the game scene: it holds the scene's managers and screens,
// and is the scene-wide instance through which components without a
// reference of their own reach them. Its own work: before the first frame it
// registers for drag input, sets the starting level number and sets the
// level up; it restarts the level on request; it charges the wallet for an
// upgrade and raises it; it counts coins that missed the board in a row.
//
// Setting the level up reports the level start, shows the level number,
// grants the first-time money once per installation, chooses the camera
// profile and shows the start screen and the shop (unless the override
// profile skips them). A press that starts off the UI speeds the board up;
// the end of the coin tutorial shows the tap-to-speed hint and lets the
// board turn; every third coin lost in a row makes coins cheaper. A restart stops the clock,
// removes a built level, sets the level up again and restores the clock;
// the board, the coins, the money and the upgrades stay as they are.
//
// It reaches the board, the shop, the screens, the camera, the clock and the
// level through the small interfaces of core/, which the scene assembly sets
// to the concrete objects; the other references are for the components that
// reach the scene's managers and screens through it.
#include <cstdint>

#include "core/IDragListener.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

struct Settings;
struct OverrideSwitch;
struct UpgradeData;
class AdminManager;
class AudioManager;
class CoinCountManager;
class CoinCountUI;
class CoinManager;
class FailUI;
class FinishLine;
class IBoard;
class ICameraRig;
class IDragInput;
class IEffects;
class IInfoScreen;
class ILevel;
class ILevelHeader;
class IShop;
class IStartScreen;
class ITimeScale;
class Routine;
class ThemeManager;
class TutorialUI;
class UpgradeManager;
class VictoryUI;

class GameDirector : public Component, public IDragListener {
public:
    // Granted once per installation at the first level set-up.
    static constexpr std::int32_t kFirstTimeMoney = 100;

    // Scene references and data, set when the scene is assembled.
    const Settings* settings = nullptr;
    const OverrideSwitch* overrideSwitch = nullptr;  // none: no override
    IDragInput* dragInputController = nullptr;
    ILevel* levelManager = nullptr;
    ITimeScale* timeScaleManager = nullptr;
    ThemeManager* themeManager = nullptr;  // the level builder's themes
    CoinCountManager* coinCountManager = nullptr;
    AdminManager* adminManager = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    ILevelHeader* progressUI = nullptr;
    IStartScreen* startUI = nullptr;
    VictoryUI* victoryUI = nullptr;  // level-end screens: held, opened by nothing in the coin-board flow
    FailUI* failUI = nullptr;
    CoinCountUI* coinCountUI = nullptr;
    ICameraRig* cameraPlacementManager = nullptr;
    AudioManager* audioManager = nullptr;
    IEffects* fxManager = nullptr;
    CoinManager* coinManager = nullptr;
    IBoard* boardManager = nullptr;
    IShop* upgradeUI = nullptr;
    IInfoScreen* infoUI = nullptr;
    TutorialUI* tutorialUI = nullptr;
    // A built level's finish line registers itself here before its first
    // frame; the handle reads empty once the level has been cleaned up.
    Ref<FinishLine> finishLine;

    // The scene's director; null when there is none or its object has been destroyed.
    static GameDirector* instance();

    void RestartLevel();
    // Bound to no control in the coin-board flow: a level starts at its set-up.
    void StartLevel() {}

    // A press that starts over a UI control does nothing; any other speeds
    // the board up and shows a burst and a tick where the finger meets the
    // board. Holding or dragging adds nothing.
    void DragStarted() override;
    void Dragged(math::Vec2) override {}
    void DragReleased(math::Vec2) override {}

    // Buys the upgrade when the wallet can afford its price: the wallet
    // pays, then the upgrade manager stores the level (the add-coin level
    // only rises when the coin lands) and raises the upgrade's hook, all in
    // one save, so the charge is never kept without what it bought. An
    // unaffordable press changes nothing. A purchase also takes the start
    // screen away, so the game is at full brightness once the player buys.
    void ClickedUpgradeButton(const UpgradeData& upgradeData);

    // Shows the tap-to-speed hint, unless the start screen is still up (the
    // board shows it once that has gone), and lets the board turn.
    void CoinTutorialCompleted();

    // A lost coin (true) counts a miss, and every third miss in a row
    // enlarges the add-coin discount and starts the count again; a landed
    // coin (false) starts it again at once.
    void CoinResult(bool isMissed);
    // Coins lost in a row since the last landed coin or the last third miss.
    std::int32_t missCounter() const { return _missCounter; }

    // Becomes the instance, or destroys its object when another director is.
    void OnCreate() override;
    void OnBeforeFirstFrame() override;

private:
    void SetUpLevel();
    void GrantFirstTimeMoney();
    // Restarts the level once `delay` seconds of game time have passed, so a
    // stopped clock holds it back. Nothing in the coin-board flow asks for it.
    void RestartLevelAfter(float delay);
    Routine RestartAfterSeconds(float delay);

    std::int32_t _missCounter = 0;

    static inline Ref<GameDirector> _instance;
};
