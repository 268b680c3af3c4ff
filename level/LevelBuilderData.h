#pragma once
// Everything a level build reads, loaded from a data folder: the settings
// (settings.json, with its assigner and theme resolved), the segment data
// and the theme and level-object data. Tools, benchmarks and tests build
// levels of the shipped data through it. It must outlive every engine whose
// templates it registered and every scene whose managers it made.
#include <optional>

#include "core/Settings.h"
#include "level/LevelData.h"
#include "level/LevelObjectData.h"
#include "platform/data/Data.h"

class LevelManager;
class Scene;
class TemplateLibrary;

// The empty block that the theme's ground model fills.
inline constexpr const char* kGroundBlockTemplate = "GroundBlock";

// Points `settings.levelAssigner` at the assigner it names in `levels`; a
// name the data lacks is a fault of settings.json.
std::optional<DataError> ResolveLevelAssigner(Settings& settings, const LevelData& levels);

// The segment and level-object templates, and kGroundBlockTemplate. The
// copies borrow both data sets, which must outlive every copy.
void RegisterLevelTemplates(TemplateLibrary& templates, const LevelData& levels, const LevelObjectData& objects);

class LevelBuilderData {
public:
    // The first fault stops the load; an assigner the settings name but the
    // data lacks is one.
    std::optional<DataError> Load(const DataFolder& data);

    // RegisterLevelTemplates of this data.
    void RegisterTemplates(TemplateLibrary& templates) const;

    // A level manager in `scene` with its theme and collectable managers,
    // wired to this data, building with ground.
    LevelManager& CreateLevelManager(Scene& scene) const;

    const Settings& settings() const { return _settings; }

private:
    Settings _settings;
    LevelData _levels;
    LevelObjectData _objects;
};
