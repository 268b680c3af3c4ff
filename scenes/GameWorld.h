#pragma once
// The game scene's 3D world, from the scene layout: the felt table, the
// turning wooden board with its slots (grooves with a brass lip, an "Entry"
// collider at each mouth), the obstacle sphere on the rim, the landing spot,
// the launcher's row, the income fields beside the rim, the light and the
// camera rig. Also the object templates the world copies at run time.
class BoardManager;
class Camera;
class CameraPlacementManager;
class CoinManager;
class GameData;
class GameDirector;
class IncomeManager;
class Object;
class Scene;
class TemplateLibrary;

// Registered names of the templates (the particle bursts go by their names in templates.json).
inline constexpr const char* kCoinTemplate = "Coin";
inline constexpr const char* kMoneyImageTemplate = "MoneyImage";
inline constexpr const char* kMoneyPopupTemplate = "MoneyPopup";
inline constexpr const char* kMissPopupTemplate = "MissPopup";
// The canvas the pop-ups' labels live on, under the game screen's.
inline constexpr const char* kPopupCanvas = "PopupCanvas";

struct GameWorld {
    CameraPlacementManager* cameraPlacementManager = nullptr;  // on the camera rig
    Camera* camera = nullptr;
    BoardManager* boardManager = nullptr;
    CoinManager* coinManager = nullptr;
    IncomeManager* incomeManager = nullptr;
};

// Builds the world into `scene`, with `director` as the board's director.
GameWorld BuildGameWorld(Scene& scene, GameData& data, GameDirector& director);

// Registers the coin, the money pop-up and the particle bursts under their names; a name
// registered before is replaced, so the templates always use `data`.
void RegisterWorldTemplates(TemplateLibrary& templates, GameData& data);
