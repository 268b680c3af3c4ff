/*
 * Fills GameData from the data folder, file by file, and stops at the first fault. Each record is
 * checked right after it is read, and names that refer to other files are resolved once those
 * files are in. The order of the steps therefore matters: later ones read, or keep pointers into,
 * members filled by earlier ones.
 */
#include "scenes/GameData.h"

#include <stdexcept>
#include <string>

#include "core/OverrideProfileChecks.h"
#include "level/LevelBuilderData.h"
#include "presentation/CameraProfileFile.h"
#include "scenes/SceneDataChecks.h"

namespace {

// On a fault the record keeps its old content; it is replaced only by a complete load.
template <DescribedRecord T>
std::optional<DataError> LoadInto(const DataFolder& folder, std::string_view fileName, T& record) {
    LoadResult<T> loaded = folder.Load<T>(fileName);
    if (!loaded) return loaded.error();
    record = std::move(loaded.value());
    return std::nullopt;
}

}  // namespace

std::optional<DataError> GameData::Load(const DataFolder& folder) {
    if (auto fault = folder.CheckRoot()) return fault;
    if (auto fault = LoadInto(folder, "settings.json", settings)) return fault;
    if (auto fault = CheckSettings(settings, "settings.json")) return fault;
    // Only a stepping stone: the records reach the `upgrades` member after they have passed their
    // checks.
    UpgradeLibrary library;
    if (auto fault = LoadInto(folder, "upgrades.json", library)) return fault;
    if (auto fault = CheckUpgrades(library.upgrades, "upgrades.json")) return fault;
    upgrades = std::move(library.upgrades);
    if (auto fault = LoadInto(folder, "admin-switch.json", adminSwitch)) return fault;
    if (auto fault = LoadInto(folder, "victory.json", victorySettings)) return fault;
    if (auto fault = LoadInto(folder, kOverrideProfilesFile, overrideProfiles)) return fault;
    if (auto fault = CheckLevelRecords(overrideProfiles, kOverrideProfilesFile)) return fault;
    if (auto fault = LoadInto(folder, kOverrideSwitchFile, overrideSwitch)) return fault;
    // Needs the profiles loaded, and they must not be loaded again afterwards, since the switch
    // now points into them.
    if (auto fault = ResolveOverrideSwitch(overrideSwitch, overrideProfiles)) return fault;
    if (auto fault = levels.Load(folder)) return fault;
    if (auto fault = levelObjects.Load(folder)) return fault;
    // Settings that name no assigner load; a build then stops with its fault.
    if (!settings.levelAssignerName.name.empty()) {
        if (auto fault = ResolveLevelAssigner(settings, levels)) return fault;
    }
    // Waits for both the levels and the level objects, as the profiles name entries of them.
    if (auto fault = ResolveProfileLevels(overrideProfiles, levels, levelObjects)) return fault;
    if (auto fault = LoadInto(folder, "scene-layout.json", layout)) return fault;
    if (auto fault = CheckSceneLayout(layout, "scene-layout.json", settings.difficulty)) return fault;
    // Could not run with the other upgrade checks above, because the number of income fields is
    // known only from the layout.
    if (auto fault = CheckUpgradesAgainstScene(upgrades, layout.incomeFields.size(), "upgrades.json")) return fault;
    if (auto fault = soundEffects.Load(folder, "sounds.json", clipLibrary)) return fault;
    if (auto fault = LoadInto(folder, CameraProfileFile::kFileName, cameraProfiles)) return fault;
    if (auto fault = CheckCameraProfiles(cameraProfiles, CameraProfileFile::kFileName)) return fault;
    if (auto fault = LoadInto(folder, "templates.json", templates)) return fault;
    if (auto fault = CheckTemplates(templates, "templates.json")) return fault;
    // Made last, from templates that have passed their checks.
    looks = std::make_unique<GameLooks>(templates);
    return std::nullopt;
}

UpgradeData& GameData::Upgrade(KeyForInt upgradeKey) {
    // The reference returned points into the vector, and shop buttons keep its address, so the
    // vector must not grow or be reassigned while a scene uses it.
    for (UpgradeData& upgrade : upgrades)
        if (upgrade.upgradeKey == upgradeKey) return upgrade;
    throw std::out_of_range("GameData: no upgrade " + std::string(NameOf(upgradeKey)));
}
