#include "level/LevelBuilderData.h"

#include "core/LevelManager.h"
#include "level/CollectableManager.h"
#include "level/ThemeManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "settings/OverrideProfileChecks.h"

namespace {

constexpr const char* kGroundBlock = "GroundBlock";

}  // namespace

std::optional<DataError> LevelBuilderData::Load(const DataFolder& data) {
    LoadResult<Settings> settings = data.Load<Settings>("settings.json");
    if (!settings) return settings.error();
    _settings = std::move(settings.value());
    if (auto fault = _levels.Load(data)) return fault;
    if (auto fault = _objects.Load(data)) return fault;
    _settings.levelAssigner = _levels.FindAssigner(_settings.levelAssignerName.name);
    if (_settings.levelAssigner == nullptr)
        return DataError{"settings.json", "/levelAssigner",
                         "no level assigner is named \"" + _settings.levelAssignerName.name + "\""};
    return LoadOverrides(data);
}

std::optional<DataError> LevelBuilderData::LoadOverrides(const DataFolder& data) {
    constexpr const char* kProfilesFile = "override-profiles.json";
    LoadResult<OverrideProfileLibrary> profiles = data.Load<OverrideProfileLibrary>(kProfilesFile);
    if (!profiles) return profiles.error();
    _overrideProfiles = std::move(profiles.value());
    if (auto fault = CheckLevelRecords(_overrideProfiles, kProfilesFile)) return fault;
    for (auto& [name, profile] : _overrideProfiles.profiles) {
        const std::string at = "/profiles/" + name;
        const std::string& sequence = profile.segmentSequenceName.name;
        profile.segmentSequence = _levels.FindSequence(sequence);
        if (!sequence.empty() && profile.segmentSequence == nullptr)
            return DataError{kProfilesFile, at + "/segmentSequence",
                             "no segment sequence is named \"" + sequence + "\""};
        const std::string& theme = profile.themeName.name;
        if (!theme.empty() && _objects.themes().Find(theme) == nullptr)
            return DataError{kProfilesFile, at + "/theme", "no theme is named \"" + theme + "\""};
    }
    LoadResult<OverrideSwitch> overrideSwitch = data.Load<OverrideSwitch>("override-switch.json");
    if (!overrideSwitch) return overrideSwitch.error();
    _overrideSwitch = std::move(overrideSwitch.value());
    auto profile = _overrideProfiles.profiles.find(_overrideSwitch.overrideProfileName.name);
    if (profile == _overrideProfiles.profiles.end())
        return DataError{"override-switch.json", "/overrideProfile",
                         "no override-profiles asset named \"" + _overrideSwitch.overrideProfileName.name + "\""};
    _overrideSwitch.overrideProfile = &profile->second;
    return std::nullopt;
}

void LevelBuilderData::RegisterTemplates(TemplateLibrary& templates) const {
    _levels.RegisterTemplates(templates);
    _objects.RegisterTemplates(templates);
    templates.Register(kGroundBlock, [](Scene& scene, Transform* parent) -> Object& {
        return scene.Create(kGroundBlock, parent);
    });
}

LevelManager& LevelBuilderData::CreateLevelManager(Scene& scene) const {
    // Fields are set before the creation steps, which read them.
    Scene::AssemblyScope assembly(scene);
    ThemeManager& themes = scene.Create("ThemeManager").AddComponent<ThemeManager>();
    themes.settings = &_settings;
    themes.themes = &_objects.themes();
    themes.overrideSwitch = &_overrideSwitch;
    CollectableManager& collectables = scene.Create("CollectableManager").AddComponent<CollectableManager>();
    collectables.collectableDataList = _objects.collectableDataList();
    LevelManager& level = scene.Create("LevelManager").AddComponent<LevelManager>();
    level.settings = &_settings;
    level.overrideSwitch = &_overrideSwitch;
    level.themeManager = &themes;
    level.collectableManager = &collectables;
    level.buildDedicatedGround = true;
    level.baseGroundBlockPrefab = kGroundBlock;
    return level;
}
