/*
 * Loads the level data and turns the names in it into pointers, then wires scene managers to the
 * result. Load reads settings, segments and level objects first, because the assigner, the
 * profiles and the switch are checked against them. Each resolver points into data already held by
 * its final owner, and the managers receive addresses of this object's members. Load must
 * therefore succeed before templates are registered or managers created, and the object must stay
 * where it is afterwards.
 */
#include "level/LevelBuilderData.h"

#include "core/OverrideProfileChecks.h"
#include "level/CollectableManager.h"
#include "level/LevelManager.h"
#include "level/ThemeManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

std::optional<DataError> ResolveLevelAssigner(Settings& settings, const LevelData& levels) {
    // The pointer is assigned before the test, so a failed lookup leaves it null rather than
    // keeping an earlier one.
    settings.levelAssigner = levels.FindAssigner(settings.levelAssignerName.name);
    if (settings.levelAssigner != nullptr) return std::nullopt;
    return DataError{"settings.json", "/levelAssigner",
                     "no level assigner is named \"" + settings.levelAssignerName.name + "\""};
}

std::optional<DataError> ResolveProfileLevels(OverrideProfileLibrary& profiles, const LevelData& levels,
                                             const LevelObjectData& objects) {
    for (auto& [name, profile] : profiles.profiles) {
        // Path of the faulty record inside the file: a profile called A with an unknown theme is
        // reported at /profiles/A/theme.
        const std::string at = "/profiles/" + name;
        const std::string& sequence = profile.segmentSequenceName.name;
        profile.segmentSequence = levels.FindSequence(sequence);
        if (!sequence.empty() && profile.segmentSequence == nullptr)
            return DataError{kOverrideProfilesFile, at + "/segmentSequence",
                             "no segment sequence is named \"" + sequence + "\""};
        const std::string& theme = profile.themeName.name;
        // The theme is only checked for existence; unlike the sequence, no pointer is stored in
        // the profile, which goes on holding the name.
        if (!theme.empty() && objects.themes().Find(theme) == nullptr)
            return DataError{kOverrideProfilesFile, at + "/theme", "no theme is named \"" + theme + "\""};
    }
    return std::nullopt;
}

std::optional<DataError> ResolveOverrideSwitch(OverrideSwitch& overrideSwitch, OverrideProfileLibrary& profiles) {
    auto profile = profiles.profiles.find(overrideSwitch.overrideProfileName.name);
    if (profile == profiles.profiles.end())
        return DataError{kOverrideSwitchFile, "/overrideProfile",
                         "no override-profiles asset named \"" + overrideSwitch.overrideProfileName.name + "\""};
    // Points at the entry inside the library, not at a copy, so removing that entry or replacing
    // the library would leave the switch dangling.
    overrideSwitch.overrideProfile = &profile->second;
    return std::nullopt;
}

void RegisterLevelTemplates(TemplateLibrary& templates, const LevelData& levels, const LevelObjectData& objects) {
    levels.RegisterTemplates(templates);
    objects.RegisterTemplates(templates);
    // The lambda captures nothing, so this template, unlike those of the two data sets, borrows no
    // data.
    templates.Register(kGroundBlockTemplate, [](Scene& scene, Transform* parent) -> Object& {
        return scene.Create(kGroundBlockTemplate, parent);
    });
}

std::optional<DataError> LevelBuilderData::Load(const DataFolder& data) {
    LoadResult<Settings> settings = data.Load<Settings>("settings.json");
    if (!settings) return settings.error();
    // Settings are moved into the member before anything is resolved. A later fault returns with
    // this member already replaced, so after a failed load the object is only partly filled.
    _settings = std::move(settings.value());
    if (auto fault = _levels.Load(data)) return fault;
    if (auto fault = _objects.Load(data)) return fault;
    // Needs _levels loaded, since the assigner is looked up there.
    if (auto fault = ResolveLevelAssigner(_settings, _levels)) return fault;
    return LoadOverrides(data);
}

std::optional<DataError> LevelBuilderData::LoadOverrides(const DataFolder& data) {
    LoadResult<OverrideProfileLibrary> profiles = data.Load<OverrideProfileLibrary>(kOverrideProfilesFile);
    if (!profiles) return profiles.error();
    _overrideProfiles = std::move(profiles.value());
    // The records are checked on their own first, then their names against the levels and themes.
    if (auto fault = CheckLevelRecords(_overrideProfiles, kOverrideProfilesFile)) return fault;
    if (auto fault = ResolveProfileLevels(_overrideProfiles, _levels, _objects)) return fault;
    LoadResult<OverrideSwitch> overrideSwitch = data.Load<OverrideSwitch>(kOverrideSwitchFile);
    if (!overrideSwitch) return overrideSwitch.error();
    _overrideSwitch = std::move(overrideSwitch.value());
    // The switch comes last because its profile must already sit in _overrideProfiles, the map it
    // will point into.
    return ResolveOverrideSwitch(_overrideSwitch, _overrideProfiles);
}

void LevelBuilderData::RegisterTemplates(TemplateLibrary& templates) const {
    RegisterLevelTemplates(templates, _levels, _objects);
}

LevelManager& LevelBuilderData::CreateLevelManager(Scene& scene) const {
    // Fields are set before the creation steps, which read them.
    Scene::AssemblyScope assembly(scene);
    // The theme and collectable managers are made first so that the level manager can be given
    // their addresses below.
    ThemeManager& themes = scene.Create("ThemeManager").AddComponent<ThemeManager>();
    themes.settings = &_settings;
    themes.themes = &_objects.themes();
    themes.overrideSwitch = &_overrideSwitch;
    CollectableManager& collectables = scene.Create("CollectableManager").AddComponent<CollectableManager>();
    // The list holds pointers to records, so the collectable manager reads the loaded records
    // themselves.
    collectables.collectableDataList = _objects.collectableDataList();
    LevelManager& level = scene.Create("LevelManager").AddComponent<LevelManager>();
    level.settings = &_settings;
    level.overrideSwitch = &_overrideSwitch;
    level.themeManager = &themes;
    level.collectableManager = &collectables;
    level.buildDedicatedGround = true;
    level.baseGroundBlockPrefab = kGroundBlockTemplate;
    return level;
}
