#include "scenes/GameData.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "scenes/SceneDataChecks.h"

namespace {

constexpr KeyForInt kUpgradeKeys[] = {KeyForInt::SpeedUpgrade, KeyForInt::IncomeUpgrade, KeyForInt::ShieldUpgrade,
                                      KeyForInt::AddCoinLevel, KeyForInt::MergeCoinsLevel};

template <DescribedRecord T>
std::optional<DataError> LoadInto(const DataFolder& folder, std::string_view fileName, T& record) {
    LoadResult<T> loaded = folder.Load<T>(fileName);
    if (!loaded) return loaded.error();
    record = std::move(loaded.value());
    return std::nullopt;
}

std::optional<DataError> CheckUpgradeKeys(const std::vector<UpgradeData>& upgrades) {
    for (std::size_t i = 0; i < upgrades.size(); ++i) {
        const KeyForInt key = upgrades[i].upgradeKey;
        const std::string at = "/upgrades/" + std::to_string(i) + "/upgradeKey";
        if (std::find(std::begin(kUpgradeKeys), std::end(kUpgradeKeys), key) == std::end(kUpgradeKeys))
            return DataError{"upgrades.json", at, "expected an upgrade key, found " + std::string(NameOf(key))};
        for (std::size_t j = 0; j < i; ++j)
            if (upgrades[j].upgradeKey == key)
                return DataError{"upgrades.json", at, std::string(NameOf(key)) + " is already at /upgrades/" +
                                                          std::to_string(j)};
    }
    for (KeyForInt key : kUpgradeKeys) {
        auto has = [key](const UpgradeData& upgrade) { return upgrade.upgradeKey == key; };
        if (std::none_of(upgrades.begin(), upgrades.end(), has))
            return DataError{"upgrades.json", "/upgrades", "missing the upgrade " + std::string(NameOf(key))};
    }
    return std::nullopt;
}

}  // namespace

std::optional<DataError> GameData::Load(const DataFolder& folder) {
    if (auto fault = LoadInto(folder, "settings.json", settings)) return fault;
    if (auto fault = CheckSettings(settings, "settings.json")) return fault;
    UpgradeLibrary library;
    if (auto fault = LoadInto(folder, "upgrades.json", library)) return fault;
    if (auto fault = CheckUpgradeKeys(library.upgrades)) return fault;
    upgrades = std::move(library.upgrades);
    if (auto fault = LoadInto(folder, "admin-switch.json", adminSwitch)) return fault;
    if (auto fault = LoadInto(folder, "victory.json", victorySettings)) return fault;
    if (auto fault = LoadInto(folder, "override-profiles.json", overrideProfiles)) return fault;
    if (auto fault = LoadInto(folder, "override-switch.json", overrideSwitch)) return fault;
    auto profile = overrideProfiles.profiles.find(overrideSwitch.overrideProfileName.name);
    if (profile == overrideProfiles.profiles.end())
        return DataError{"override-switch.json", "/overrideProfile",
                         "no override-profiles asset named \"" + overrideSwitch.overrideProfileName.name + "\""};
    overrideSwitch.overrideProfile = &profile->second;
    if (auto fault = LoadInto(folder, "scene-layout.json", layout)) return fault;
    if (auto fault = CheckSceneLayout(layout, "scene-layout.json", settings.difficulty)) return fault;
    if (auto fault = CheckUpgradesAgainstScene(upgrades, layout.incomeFields.size(), "upgrades.json")) return fault;
    if (auto fault = soundEffects.Load(folder, "sounds.json", clipLibrary)) return fault;
    if (auto fault = LoadInto(folder, CameraProfileFile::kFileName, cameraProfiles)) return fault;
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
