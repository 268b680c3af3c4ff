#include "scenes/GameData.h"

#include <stdexcept>
#include <string>

#include "level/LevelBuilderData.h"
#include "scenes/SceneDataChecks.h"
#include "settings/OverrideProfileChecks.h"

namespace {

template <DescribedRecord T>
std::optional<DataError> LoadInto(const DataFolder& folder, std::string_view fileName, T& record) {
    LoadResult<T> loaded = folder.Load<T>(fileName);
    if (!loaded) return loaded.error();
    record = std::move(loaded.value());
    return std::nullopt;
}

// A profile that names no sequence keeps none.
std::optional<DataError> ResolveProfileSequences(OverrideProfileLibrary& library, const LevelData& levels) {
    for (auto& [name, profile] : library.profiles) {
        const std::string& sequence = profile.segmentSequenceName.name;
        if (sequence.empty()) continue;
        profile.segmentSequence = levels.FindSequence(sequence);
        if (profile.segmentSequence == nullptr)
            return DataError{"override-profiles.json", "/profiles/" + name + "/segmentSequence",
                             "no segment sequence is named \"" + sequence + "\""};
    }
    return std::nullopt;
}

}  // namespace

std::optional<DataError> GameData::Load(const DataFolder& folder) {
    if (auto fault = folder.CheckRoot()) return fault;
    if (auto fault = LoadInto(folder, "settings.json", settings)) return fault;
    if (auto fault = CheckSettings(settings, "settings.json")) return fault;
    UpgradeLibrary library;
    if (auto fault = LoadInto(folder, "upgrades.json", library)) return fault;
    if (auto fault = CheckUpgrades(library.upgrades, "upgrades.json")) return fault;
    upgrades = std::move(library.upgrades);
    if (auto fault = LoadInto(folder, "admin-switch.json", adminSwitch)) return fault;
    if (auto fault = LoadInto(folder, "victory.json", victorySettings)) return fault;
    if (auto fault = LoadInto(folder, "override-profiles.json", overrideProfiles)) return fault;
    if (auto fault = CheckLevelRecords(overrideProfiles, "override-profiles.json")) return fault;
    if (auto fault = LoadInto(folder, "override-switch.json", overrideSwitch)) return fault;
    auto profile = overrideProfiles.profiles.find(overrideSwitch.overrideProfileName.name);
    if (profile == overrideProfiles.profiles.end())
        return DataError{"override-switch.json", "/overrideProfile",
                         "no override-profiles asset named \"" + overrideSwitch.overrideProfileName.name + "\""};
    overrideSwitch.overrideProfile = &profile->second;
    if (auto fault = levels.Load(folder)) return fault;
    if (auto fault = levelObjects.Load(folder)) return fault;
    // Settings that name no assigner load; a build then stops with its fault.
    if (!settings.levelAssignerName.name.empty()) {
        if (auto fault = ResolveLevelAssigner(settings, levels)) return fault;
    }
    if (auto fault = ResolveProfileSequences(overrideProfiles, levels)) return fault;
    if (auto fault = LoadInto(folder, "scene-layout.json", layout)) return fault;
    if (auto fault = CheckSceneLayout(layout, "scene-layout.json", settings.difficulty)) return fault;
    if (auto fault = CheckUpgradesAgainstScene(upgrades, layout.incomeFields.size(), "upgrades.json")) return fault;
    if (auto fault = soundEffects.Load(folder, "sounds.json", clipLibrary)) return fault;
    if (auto fault = LoadInto(folder, CameraProfileFile::kFileName, cameraProfiles)) return fault;
    if (auto fault = CheckCameraProfiles(cameraProfiles, CameraProfileFile::kFileName)) return fault;
    cameraProfilesFile.emplace(folder);
    if (auto fault = LoadInto(folder, "templates.json", templates)) return fault;
    if (auto fault = CheckTemplates(templates, "templates.json")) return fault;
    looks = std::make_unique<GameLooks>(templates);
    return std::nullopt;
}

UpgradeData& GameData::Upgrade(KeyForInt upgradeKey) {
    for (UpgradeData& upgrade : upgrades)
        if (upgrade.upgradeKey == upgradeKey) return upgrade;
    throw std::out_of_range("GameData: no upgrade " + std::string(NameOf(upgradeKey)));
}
