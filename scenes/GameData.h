#pragma once
// The designer data of the game scene, loaded from the data folder and kept
// for as long as any scene built from it: components hold references into
// it, so it neither moves nor copies. The upgrade records are the one
// shared copy whose run-time discount every reader sees. The level data
// (data/levels) is the level builder's: the coin-board flow never builds.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/AdminSwitch.h"
#include "core/OverrideProfile.h"
#include "core/OverrideSwitch.h"
#include "core/PersistenceKeys.h"
#include "core/Settings.h"
#include "core/UpgradeData.h"
#include "level/LevelData.h"
#include "level/LevelObjectData.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/data/Data.h"
#include "platform/services/Log.h"
#include "presentation/CameraPlacementProfile.h"
#include "presentation/CameraProfileWriter.h"
#include "presentation/SoundEffectLibrary.h"
#include "scenes/GameLooks.h"
#include "scenes/SceneLayout.h"
#include "scenes/TemplateData.h"
#include "shop_ui/VictorySettings.h"

// The tester's data set, a folder inside the shipped data: the same files,
// with administrator and override modes on and a sample override profile.
// The game reads it only when its front end is told to; the validator
// checks it as a data set of its own.
inline constexpr std::string_view kTesterDataFolder = "tester";

class GameData {
public:
    GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // The built-in clips the sound effects play, kept with the effects that
    // point at them (an engine's sources may hold them while it runs).
    Log clipLog{false};
    AudioClipLibrary clipLibrary{clipLog};

    Settings settings;  // its levelAssigner points into `levels`
    std::vector<UpgradeData> upgrades;  // one per upgrade key
    AdminSwitch adminSwitch;
    VictorySettings victorySettings;
    OverrideProfileLibrary overrideProfiles;
    OverrideSwitch overrideSwitch;  // its profile points into overrideProfiles
    LevelData levels;               // the profiles' segment sequences point into it
    LevelObjectData levelObjects;   // themes, collectables and the other level objects
    SceneLayout layout;
    SoundEffectLibrary soundEffects;  // its clips come from clipLibrary
    CameraPlacementProfileLibrary cameraProfiles;
    // Where a tester's camera edit writes cameraProfiles back: the file they
    // were loaded from (CameraProfileFile), given by the front ends that
    // write data files (the desktop game and coinboard-sim). Load leaves it
    // empty, and edits stay in memory.
    std::unique_ptr<CameraProfileWriter> cameraProfilesFile;
    TemplateLibraryData templates;
    std::unique_ptr<GameLooks> looks;  // made from templates once they are loaded

    // Reads every file; the first fault stops the load and is returned, with
    // its file, JSON path and what was expected (a `folder` that is no
    // folder is the first). Beyond each file's own checks: the override
    // switch names a profile that exists, the level assigner and segment
    // sequences named by the settings and the profiles exist, and the
    // settings, the upgrades, the scene layout, the camera profiles and the
    // templates pass the checks of
    // SceneDataChecks.h.
    std::optional<DataError> Load(const DataFolder& folder);

    // The upgrade bought under `upgradeKey`; every upgrade key has one once loaded.
    UpgradeData& Upgrade(KeyForInt upgradeKey);
};
