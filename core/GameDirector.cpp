#include "core/GameDirector.h"

#include <cmath>
#include <optional>

#include "core/Analytics.h"
#include "core/CoinCountManager.h"
#include "core/IBoard.h"
#include "core/ICameraRig.h"
#include "core/IDragInput.h"
#include "core/IEffects.h"
#include "core/IInfoScreen.h"
#include "core/ILevel.h"
#include "core/ILevelHeader.h"
#include "core/IShop.h"
#include "core/IStartScreen.h"
#include "core/ITimeScale.h"
#include "core/OverrideSwitch.h"
#include "core/Persistence.h"
#include "core/SceneReference.h"
#include "core/UpgradeData.h"
#include "core/UpgradeManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/time/Routine.h"

namespace {

// Raw key: 1 once the first-time money has been granted.
constexpr const char* kFirstTimeKey = "FirstTime";
constexpr std::int32_t kMissesPerDiscount = 3;

// Adds the owner's name to the check, so a call gives only the reference and its member name.
template <typename T>
T& Field(T* reference, const char* field) {
    return Referenced(reference, "GameDirector", field);
}

// Where the pointer's ray meets the plane at world height `height`, or
// nothing when it points away from it.
std::optional<math::Vec3> PointerAtHeight(const Camera& camera, const Input& input, float height) {
    const Ray ray = camera.ScreenPointToRay(input.pointerPosition(), input.screenSize());
    if (std::abs(ray.direction.y) < 1e-4f) return std::nullopt;
    const float distance = (height - ray.origin.y) / ray.direction.y;
    if (distance <= 0.0f) return std::nullopt;
    return ray.origin + distance * ray.direction;
}

}  // namespace

GameDirector* GameDirector::instance() {
    // A director whose object is already destroyed counts as absent even if the handle still
    // reaches it, so a new one can take its place in OnCreate.
    GameDirector* director = _instance.get();
    return director != nullptr && !director->object().IsDestroyed() ? director : nullptr;
}

void GameDirector::RestartLevel() {
    ITimeScale& clock = Field(timeScaleManager, "timeScaleManager");
    clock.SetTimeScale(0.0f);
    Field(levelManager, "levelManager").CleanUpLevel();
    SetUpLevel();
    clock.RestoreTimeScale();
}

void GameDirector::RestartLevelAfter(float delay) {
    engine().scheduler().StartRoutine(this, RestartAfterSeconds(delay));
}

Routine GameDirector::RestartAfterSeconds(float delay) {
    co_await WaitGameSeconds{delay};
    RestartLevel();
}

void GameDirector::ClickedUpgradeButton(const UpgradeData& upgradeData) {
    const std::int32_t price = upgradeData.GetPrice();
    CoinCountManager& wallet = Field(coinCountManager, "coinCountManager");
    if (!wallet.CanAfford(price)) return;
    // The charge and what it buys (a level, or a paid coin on its way) leave
    // the game in one save.
    const Persistence::SaveGroup oneSave;
    wallet.SpendCoins(price);
    Field(upgradeManager, "upgradeManager")
        .BoughtUpgrade(upgradeData.upgradeKey, upgradeData.upgradeKey != KeyForInt::AddCoinLevel);
    Field(fxManager, "fxManager").PlayUpgradeFX();
    if (startUI != nullptr && startUI->IsShown()) startUI->Hide();
}

void GameDirector::DragStarted() {
    if (engine().ui().IsPointerOverUI()) return;
    IBoard& board = Field(boardManager, "boardManager");
    board.IncreaseSpeed();
    // The board-spin sparks float just over the board's face: the burst
    // shows on that plane, under the finger.
    const Camera& camera = Field(cameraPlacementManager, "cameraPlacementManager").GameCamera();
    const float face = board.TapPlaneHeight();
    if (const std::optional<math::Vec3> under = PointerAtHeight(camera, engine().input(), face))
        Field(fxManager, "fxManager").PlayBoardTapFX(*under);
}

void GameDirector::CoinTutorialCompleted() {
    if (startUI == nullptr || !startUI->IsShown()) Field(infoUI, "infoUI").StartInfo();
    Field(boardManager, "boardManager").SetCoinTutorialCompleted(true);
}

void GameDirector::CoinResult(bool isMissed) {
    if (!isMissed) {
        _missCounter = 0;
        return;
    }
    if (++_missCounter < kMissesPerDiscount) return;
    Field(upgradeUI, "upgradeUI").IncreaseAddCoinDiscount();
    _missCounter = 0;
}

void GameDirector::OnCreate() {
    GameDirector* current = instance();
    if (current == nullptr) {
        _instance = MakeRef(*this);
    } else if (current != this) {
        // A second director removes only its own object; the instance stays with the first.
        scene().Destroy(object());
    }
}

void GameDirector::OnBeforeFirstFrame() {
    Field(dragInputController, "dragInputController").AddListener(*this);
    Field(levelManager, "levelManager").SetInitialLevel();
    SetUpLevel();
}

void GameDirector::SetUpLevel() {
    const std::int32_t levelNo = Field(levelManager, "levelManager").LevelNumber();
    Analytics::LevelStarted(levelNo);
    Field(progressUI, "progressUI").UpdateLevel(levelNo);
    GrantFirstTimeMoney();
    Field(cameraPlacementManager, "cameraPlacementManager").TransitionToFollowPlayer();
    const OverrideProfile* profile = overrideSwitch != nullptr ? overrideSwitch->ActiveProfile() : nullptr;
    // Skipped, the start screen is hidden, so nothing waits for it to go.
    if (profile != nullptr && profile->skipStartUI) {
        Field(startUI, "startUI").Hide();
        return;
    }
    Field(startUI, "startUI").Show();
    Field(upgradeUI, "upgradeUI").Show();
}

void GameDirector::GrantFirstTimeMoney() {
    KeyValueStore& store = engine().store();
    if (store.GetInt(kFirstTimeKey, 0) == 1) return;
    // The flag goes in first, unsaved; the grant's durable write then saves
    // both at once, so no crash can leave the money granted twice.
    store.SetInt(kFirstTimeKey, 1);
    Field(coinCountManager, "coinCountManager").EarnCoins(kFirstTimeMoney, MoneySource::FirstTimeGrant);
}
