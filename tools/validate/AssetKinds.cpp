/*
 * Ties each data file to the function that loads and checks it. The validator looks a file up by
 * its exact path relative to the data folder and calls that row's check, which gives back either
 * the fault or the names found. Where CheckAsset is enough, its template argument alone picks the
 * record type; the other rows name a more specific check.
 */
#include "tools/validate/AssetKinds.h"

#include "level/LevelDataChecks.h"
#include "level/LevelObjectData.h"
#include "level/PlayerMovementProfile.h"
#include "presentation/CameraPlacementProfile.h"
#include "scenes/SceneDataChecks.h"
#include "scenes/StartupScene.h"
#include "settings/AdminSwitch.h"
#include "settings/OverrideProfile.h"
#include "settings/OverrideProfileChecks.h"
#include "settings/OverrideSwitch.h"
#include "shop_ui/UpgradeData.h"
#include "shop_ui/VictorySettings.h"
#include "tools/validate/EconomyRules.h"

std::span<const AssetKind> AssetKinds() {
    // Static because the returned span only points at the array, and a Validator keeps that span
    // for later lookups. Row order shows only in the list of known files in an unknown-file fault.
    static const AssetKind kinds[] = {
        {"settings.json", &CheckSettingsFile},
        {"upgrades.json", &CheckAsset<UpgradeLibrary>},
        {"admin-switch.json", &CheckAsset<AdminSwitch>},
        {"victory.json", &CheckAsset<VictorySettings>},
        {"override-switch.json", &CheckAsset<OverrideSwitch>},
        {"override-profiles.json", &CheckLevelAsset<OverrideProfileLibrary>},
        {"levels/segments.json", &CheckLevelAsset<SegmentTemplateLibrary>},
        {"levels/sequences.json", &CheckLevelAsset<SegmentSequenceLibrary>},
        {"levels/assigners.json", &CheckLevelAsset<LevelAssignerLibrary>},
        {"levels/themes.json", &CheckThemesFile},
        {"levels/collectables.json", &CheckCollectablesFile},
        {"levels/level-objects.json", &CheckLevelObjectsFile},
        {"levels/movement-profiles.json", &CheckAsset<PlayerMovementProfileLibrary>},
        {"levels/animator-controllers.json", &CheckAnimatorControllersFile},
        {"scene-layout.json", &CheckSceneLayoutFile},
        {"templates.json", &CheckTemplatesFile},
        {"sounds.json", &CheckSoundsFile},
        {"camera-profiles.json", &CheckAsset<CameraPlacementProfileLibrary>},
        {"startup.json", &CheckAsset<StartupSceneData>},
        {"economy-rules.json", &CheckAsset<EconomyRules>},
    };
    return kinds;
}
