#pragma once
// Everything a level build reads, loaded from a data folder: the settings
// (settings.json, with its assigner and theme resolved), the segment data,
// the theme and level-object data, and the override switch with its
// profiles (override-switch.json, override-profiles.json), which the built
// managers obey as the game scene's do. Tools, benchmarks and tests build
// levels of the shipped data through it. It must outlive every engine whose
// templates it registered and every scene whose managers it made.
#include <optional>

#include "core/Settings.h"
#include "level/LevelData.h"
#include "level/LevelObjectData.h"
#include "platform/data/Data.h"
#include "settings/OverrideProfile.h"
#include "settings/OverrideSwitch.h"

class LevelManager;
class Scene;
class TemplateLibrary;

class LevelBuilderData {
public:
    // The first fault stops the load; an assigner the settings name but the
    // data lacks is one, and so are an override switch naming no profile and
    // a profile naming a sequence or theme the data lacks.
    std::optional<DataError> Load(const DataFolder& data);

    // The segment and level-object templates, and "GroundBlock": an empty
    // block that the theme's ground model fills.
    void RegisterTemplates(TemplateLibrary& templates) const;

    // A level manager in `scene` with its theme and collectable managers,
    // wired to this data and its override switch, building with ground.
    LevelManager& CreateLevelManager(Scene& scene) const;

    const Settings& settings() const { return _settings; }

private:
    std::optional<DataError> LoadOverrides(const DataFolder& data);

    Settings _settings;
    LevelData _levels;
    LevelObjectData _objects;
    OverrideProfileLibrary _overrideProfiles;
    OverrideSwitch _overrideSwitch;  // its profile points into _overrideProfiles
};
