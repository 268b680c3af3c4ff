#pragma once
// The concrete managers and screens of a built game scene that the director
// reaches only through the interfaces of core/. The scene's builders wire
// them from here, and the front ends, tools and tests that watch or drive
// the game read them here. It sits on the director's object; its references
// live as long as the scene.
#include "platform/scene/Component.h"

class BoardManager;
class CameraPlacementManager;
class FXManager;
class GameDirector;
class InfoUI;
class LevelManager;
class StartUI;
class TimeScaleManager;
class UpgradeUI;

class GameSceneParts : public Component {
public:
    LevelManager* levelManager = nullptr;
    TimeScaleManager* timeScaleManager = nullptr;
    FXManager* fxManager = nullptr;
    CameraPlacementManager* cameraPlacementManager = nullptr;
    BoardManager* boardManager = nullptr;
    UpgradeUI* upgradeUI = nullptr;
    StartUI* startUI = nullptr;
    InfoUI* infoUI = nullptr;

    // The parts beside the director; a director that BuildGameScene did not
    // make has none, which stops the operation.
    static GameSceneParts& Of(const GameDirector& director);
};
