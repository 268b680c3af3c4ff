#include "level/LevelBuilderData.h"

#include "core/LevelManager.h"
#include "level/CollectableManager.h"
#include "level/ThemeManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"

std::optional<DataError> ResolveLevelAssigner(Settings& settings, const LevelData& levels) {
    settings.levelAssigner = levels.FindAssigner(settings.levelAssignerName.name);
    if (settings.levelAssigner != nullptr) return std::nullopt;
    return DataError{"settings.json", "/levelAssigner",
                     "no level assigner is named \"" + settings.levelAssignerName.name + "\""};
}

void RegisterLevelTemplates(TemplateLibrary& templates, const LevelData& levels, const LevelObjectData& objects) {
    levels.RegisterTemplates(templates);
    objects.RegisterTemplates(templates);
    templates.Register(kGroundBlockTemplate, [](Scene& scene, Transform* parent) -> Object& {
        return scene.Create(kGroundBlockTemplate, parent);
    });
}

std::optional<DataError> LevelBuilderData::Load(const DataFolder& data) {
    LoadResult<Settings> settings = data.Load<Settings>("settings.json");
    if (!settings) return settings.error();
    _settings = std::move(settings.value());
    if (auto fault = _levels.Load(data)) return fault;
    if (auto fault = _objects.Load(data)) return fault;
    return ResolveLevelAssigner(_settings, _levels);
}

void LevelBuilderData::RegisterTemplates(TemplateLibrary& templates) const {
    RegisterLevelTemplates(templates, _levels, _objects);
}

LevelManager& LevelBuilderData::CreateLevelManager(Scene& scene) const {
    // Fields are set before the creation steps, which read them.
    Scene::AssemblyScope assembly(scene);
    ThemeManager& themes = scene.Create("ThemeManager").AddComponent<ThemeManager>();
    themes.settings = &_settings;
    themes.themes = &_objects.themes();
    CollectableManager& collectables = scene.Create("CollectableManager").AddComponent<CollectableManager>();
    collectables.collectableDataList = _objects.collectableDataList();
    LevelManager& level = scene.Create("LevelManager").AddComponent<LevelManager>();
    level.settings = &_settings;
    level.themeManager = &themes;
    level.collectableManager = &collectables;
    level.buildDedicatedGround = true;
    level.baseGroundBlockPrefab = kGroundBlockTemplate;
    return level;
}
