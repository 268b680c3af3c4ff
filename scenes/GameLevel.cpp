/*
 * Adds the theme and collectable managers to a scene whose director, level manager and effects
 * manager already exist, then links them together by pointer. Settings, the override switch and
 * the themes are borrowed by address, so the GameData must outlive the scene.
 */
#include "scenes/GameLevel.h"

#include "core/GameDirector.h"
#include "core/SceneReference.h"
#include "level/CollectableManager.h"
#include "level/LevelBuilderData.h"
#include "level/LevelManager.h"
#include "level/ThemeManager.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "presentation/FXManager.h"
#include "scenes/GameData.h"
#include "scenes/GameSceneParts.h"

void RegisterGameLevelTemplates(TemplateLibrary& templates, const GameData& data) {
    RegisterLevelTemplates(templates, data.levels, data.levelObjects);
}

void BuildLevelBuilder(Scene& scene, const GameData& data, GameDirector& director, const GameSceneParts& parts) {
    ThemeManager& themes = scene.Create("ThemeManager").AddComponent<ThemeManager>();
    themes.settings = &data.settings;
    themes.overrideSwitch = &data.overrideSwitch;
    themes.themes = &data.levelObjects.themes();
    CollectableManager& collectables = scene.Create("CollectableManager").AddComponent<CollectableManager>();
    collectables.gameDirector = &director;
    collectables.collectableDataList = data.levelObjects.collectableDataList();

    // BuildGameScene fills parts.levelManager and parts.fxManager as it makes those managers, and
    // they are reached only through parts here, so this has to run after both are stored.
    LevelManager& level = Referenced(parts.levelManager, "GameLevel", "the scene's levelManager");
    level.themeManager = &themes;
    level.settings = &data.settings;
    level.collectableManager = &collectables;
    level.buildDedicatedGround = true;
    level.baseGroundBlockPrefab = kGroundBlockTemplate;
    director.themeManager = &themes;
    Referenced(parts.fxManager, "GameLevel", "the scene's fxManager").collectableManager = &collectables;
}
