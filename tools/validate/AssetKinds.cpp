/*
 * Lists the kinds of designer data with their loaders, and repeats the loads the game does before
 * it starts. A Validator is given both: it matches each file it finds to a row of the table by
 * name and runs that row's check, then calls LoadLikeTheGame on the whole folder.
 */
#include "tools/validate/AssetKinds.h"

#include "core/AdminSwitch.h"
#include "core/OverrideProfile.h"
#include "core/OverrideProfileChecks.h"
#include "core/OverrideSwitch.h"
#include "core/UpgradeData.h"
#include "level/LevelDataChecks.h"
#include "level/LevelObjectData.h"
#include "level/PlayerMovementProfile.h"
#include "presentation/CameraPlacementProfile.h"
#include "scenes/GameData.h"
#include "scenes/SceneDataChecks.h"
#include "scenes/StartupScene.h"
#include "shop_ui/VictorySettings.h"
#include "tools/validate/EconomyRules.h"
#include "tools/validate/TuningPlan.h"

std::optional<DataError> LoadLikeTheGame(const DataFolder& data) {
    GameData game;
    if (auto fault = game.Load(data)) return fault;
    // Reached only when GameData loaded without a fault, so one call reports one fault at most.
    // The table has a row for the same file, so its faults show even when this load is not
    // reached.
    LoadResult<StartupSceneData> startup = data.Load<StartupSceneData>(kStartupFile);
    if (!startup) return startup.error();
    return std::nullopt;
}

std::span<const AssetKind> AssetKinds() {
    // Static because the span returned below only points at these rows, and a Validator keeps it.
    // A row without true may be absent from a data set, and one without a fourth entry gives no
    // warnings.
    static const AssetKind kinds[] = {
        {"settings.json", &CheckSettingsFile, true, &NoteRepeatedIcons},
        {"upgrades.json", &CheckUpgradesFile, true},
        {"admin-switch.json", &CheckAsset<AdminSwitch>, true},
        {"victory.json", &CheckAsset<VictorySettings>, true},
        {"override-switch.json", &CheckAsset<OverrideSwitch>, true},
        {"override-profiles.json", &CheckLevelAsset<OverrideProfileLibrary>, true},
        {"levels/segments.json", &CheckLevelAsset<SegmentTemplateLibrary>},
        {"levels/sequences.json", &CheckLevelAsset<SegmentSequenceLibrary>},
        {"levels/assigners.json", &CheckLevelAsset<LevelAssignerLibrary>},
        {"levels/themes.json", &CheckThemesFile},
        {"levels/collectables.json", &CheckCollectablesFile},
        {"levels/level-objects.json", &CheckLevelObjectsFile},
        {"levels/movement-profiles.json", &CheckAsset<PlayerMovementProfileLibrary>},
        {"levels/animator-controllers.json", &CheckAnimatorControllersFile},
        {"scene-layout.json", &CheckSceneLayoutFile, true},
        {"templates.json", &CheckTemplatesFile, true, &NoteRepeatedColours},
        {"sounds.json", &CheckSoundsFile, true},
        {"camera-profiles.json", &CheckCameraProfilesFile, true},
        {kStartupFile, &CheckAsset<StartupSceneData>, true},
        {"economy-rules.json", &CheckAsset<EconomyRuleBook>},
        {"tuning.json", &CheckTuningFile},
    };
    return kinds;
}
