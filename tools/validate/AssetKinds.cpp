#include "tools/validate/AssetKinds.h"

#include "core/Settings.h"
#include "level/LevelDataChecks.h"
#include "level/LevelObjectData.h"
#include "level/PlayerMovementProfile.h"
#include "scenes/StartupScene.h"
#include "settings/AdminSwitch.h"
#include "settings/OverrideProfile.h"
#include "settings/OverrideSwitch.h"
#include "shop_ui/UpgradeData.h"
#include "tools/validate/ExampleAssets.h"

std::span<const AssetKind> AssetKinds() {
    static const AssetKind kinds[] = {
        {"example-colours.json", &CheckAsset<ExampleColourLibrary>},
        {"example-palettes.json", &CheckAsset<ExamplePaletteLibrary>},
        {"settings.json", &CheckAsset<Settings>},
        {"upgrades.json", &CheckAsset<UpgradeLibrary>},
        {"admin-switch.json", &CheckAsset<AdminSwitch>},
        {"override-switch.json", &CheckAsset<OverrideSwitch>},
        {"override-profiles.json", &CheckAsset<OverrideProfileLibrary>},
        {"levels/segments.json", &CheckLevelAsset<SegmentTemplateLibrary>},
        {"levels/sequences.json", &CheckLevelAsset<SegmentSequenceLibrary>},
        {"levels/assigners.json", &CheckLevelAsset<LevelAssignerLibrary>},
        {"levels/themes.json", &CheckThemesFile},
        {"levels/collectables.json", &CheckCollectablesFile},
        {"levels/level-objects.json", &CheckLevelObjectsFile},
        {"levels/movement-profiles.json", &CheckAsset<PlayerMovementProfileLibrary>},
        {"levels/animator-controllers.json", &CheckAnimatorControllersFile},
        {"startup.json", &CheckAsset<StartupSceneData>},
    };
    return kinds;
}
