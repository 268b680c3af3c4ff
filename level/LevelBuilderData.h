#pragma once
// Everything a level build reads, loaded from a data folder: the settings
// (settings.json, with its assigner and theme resolved), the segment data,
// the theme and level-object data, and the override switch with its
// profiles (override-switch.json, override-profiles.json), which the built
// managers obey as the game scene's do. Tools, benchmarks and tests build
// levels of the shipped data through it. It must outlive every engine whose
// templates it registered and every scene whose managers it made.
#include <optional>

#include "core/OverrideProfile.h"
#include "core/OverrideSwitch.h"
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

inline constexpr const char* kOverrideProfilesFile = "override-profiles.json";
inline constexpr const char* kOverrideSwitchFile = "override-switch.json";

// Points each profile's segment sequence at the one it names in `levels`; a
// sequence or theme that a profile names and the data lacks is a fault of
// the profiles file. A profile that names no sequence keeps none.
std::optional<DataError> ResolveProfileLevels(OverrideProfileLibrary& profiles, const LevelData& levels,
                                             const LevelObjectData& objects);

// Points the switch at the profile it names; a name the profiles lack is a
// fault of the switch file.
std::optional<DataError> ResolveOverrideSwitch(OverrideSwitch& overrideSwitch, OverrideProfileLibrary& profiles);

// The segment and level-object templates, and kGroundBlockTemplate. The
// copies borrow both data sets, which must outlive every copy.
void RegisterLevelTemplates(TemplateLibrary& templates, const LevelData& levels, const LevelObjectData& objects);

class LevelBuilderData {
public:
    // The first fault stops the load; an assigner the settings name but the
    // data lacks is one, and so are an override switch naming no profile and
    // a profile naming a sequence or theme the data lacks.
    std::optional<DataError> Load(const DataFolder& data);

    // RegisterLevelTemplates of this data.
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
