#pragma once
// The designer data of themes and level objects, loaded and checked: the
// themes (levels/themes.json), the collectable records
// (levels/collectables.json), the object templates they name
// (levels/level-objects.json), the movement profiles
// (levels/movement-profiles.json) and the character animator controllers
// (levels/animator-controllers.json). Records are shared by reference and
// live as long as this data.
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "level/CollectableData.h"
#include "level/LevelObjectTemplateData.h"
#include "level/PlayerMovementProfile.h"
#include "level/Theme.h"
#include "platform/animation/AnimatorController.h"
#include "platform/data/Data.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

class GridObjectSpawner;
class Scene;
class TemplateLibrary;
class Transform;

class LevelObjectData {
public:
    LevelObjectData() = default;
    LevelObjectData(const LevelObjectData&) = delete;
    LevelObjectData& operator=(const LevelObjectData&) = delete;

    // Loads the five files of `data`; the first fault stops the load. Across
    // files it checks that every theme names a model and a decorator, and
    // that every collectable record names a collectable template of its
    // type and a burst.
    std::optional<DataError> Load(const DataFolder& data);

    const ThemeLibrary& themes() const { return _themes; }
    // One record per type, for CollectableManager.collectableDataList.
    std::vector<const CollectableData*> collectableDataList() const;
    const PlayerMovementProfileLibrary& movementProfiles() const { return _movementProfiles; }
    // Null for an unknown name.
    const AnimatorController* FindController(std::string_view name) const;

    // Registers every template of levels/level-objects.json under its name.
    // The copies borrow this data's materials: it must outlive every copy.
    void RegisterTemplates(TemplateLibrary& templates) const;

private:
    struct BuiltPart {
        const ModelPartData* data;
        MeshPtr mesh;
        Material material;
    };

    void BuildLooks();
    void AddModel(Scene& scene, Transform& parent, const std::string& model) const;
    static void Apply(const SpawnerData& data, GridObjectSpawner& spawner);

    ThemeLibrary _themes;
    CollectableDataList _collectables;
    LevelObjectTemplateLibrary _templates;
    PlayerMovementProfileLibrary _movementProfiles;
    AnimatorControllerLibrary _controllers;
    std::map<std::string, std::vector<BuiltPart>, std::less<>> _models;  // by model name
    std::map<std::string, Material, std::less<>> _finishLineMaterials;
};

// The validator's checks of these files, each loading its file and those it
// is checked against from `data`: the names it declares and refers to, or
// its first fault.
std::variant<DataError, NameUses> CheckThemesFile(const DataFolder& data, std::string_view fileName);
std::variant<DataError, NameUses> CheckCollectablesFile(const DataFolder& data, std::string_view fileName);
std::variant<DataError, NameUses> CheckLevelObjectsFile(const DataFolder& data, std::string_view fileName);
std::variant<DataError, NameUses> CheckAnimatorControllersFile(const DataFolder& data, std::string_view fileName);
