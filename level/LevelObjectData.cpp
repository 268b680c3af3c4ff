/*
 * Loads level objects, themes, collectables, movement profiles and animator controllers, and turns
 * the level objects into factories registered by name in the template library. Load reads and
 * checks the five files in a fixed order, the level objects first because themes and collectables
 * name entries in them; BuildLooks then prepares meshes and materials. RegisterTemplates must come
 * after Load, since its factories keep pointers into this object and build from the loaded records
 * and prepared looks. The free functions at the end check one file at a time with the same checks
 * and return its name uses.
 */
#include "level/LevelObjectData.h"

#include "level/Collectable.h"
#include "level/CollectableAnimator.h"
#include "level/FinishLine.h"
#include "level/GridObjectSpawner.h"
#include "level/LevelDecorator.h"
#include "level/Obstacle.h"
#include "platform/data/LoadAndCheck.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/scene/TemplateLibrary.h"

namespace {

// The cross-file checks also put these names into their messages, as the file at fault or as the
// file that lacks the entry.
constexpr std::string_view kThemesFile = "levels/themes.json";
constexpr std::string_view kCollectablesFile = "levels/collectables.json";
constexpr std::string_view kLevelObjectsFile = "levels/level-objects.json";
constexpr std::string_view kMovementProfilesFile = "levels/movement-profiles.json";
constexpr std::string_view kControllersFile = "levels/animator-controllers.json";

math::Vec3 Vec(const Vector3Data& v) { return {v.x, v.y, v.z}; }
math::Vec4 Vec(const ColorData& c) { return {c.r, c.g, c.b, c.a}; }

// Box is returned after the switch, so a value outside the enumerators gives a box too. Without a
// default label, a compiler can warn when a new shape has no case here.
MeshPtr PartMesh(ElementShape shape) {
    switch (shape) {
        case ElementShape::Cylinder:
            return meshes::Cylinder(1.0f, 0.05f);
        case ElementShape::Sphere:
            return meshes::Sphere();
        case ElementShape::Box:
            break;
    }
    return meshes::Box();
}

template <typename Library>
std::optional<DataError> LoadInto(const DataFolder& data, std::string_view fileName, Library& into,
                                  std::optional<DataError> (*check)(const Library&, std::string_view)) {
    // The target is written only after the file has loaded and passed its check, so a fault leaves
    // it as it was. A null check skips the second step.
    LoadResult<Library> loaded = data.Load<Library>(fileName);
    if (!loaded) return loaded.error();
    if (check != nullptr)
        if (auto fault = check(loaded.value(), fileName)) return fault;
    into = std::move(loaded.value());
    return std::nullopt;
}

// Stops at the first name that is not found. The path in the fault follows the data: a theme named
// Dusk with an unknown ground model is reported at /themes/Dusk/groundBlockModelPrefab.
// LevelManager::BuildGround copies the ground model by this name, so a wrong one is caught at
// loading and not in the middle of a build.
std::optional<DataError> CheckThemes(const ThemeLibrary& themes, const LevelObjectTemplateLibrary& templates) {
    for (const auto& [name, theme] : themes.themes) {
        const std::string at = "/themes/" + name;
        if (!templates.models.contains(theme.groundBlockModelPrefab.name))
            return DataError{std::string(kThemesFile), at + "/groundBlockModelPrefab",
                             "\"" + theme.groundBlockModelPrefab.name + "\" is not one of the models of " +
                                 std::string(kLevelObjectsFile)};
        // Models and decorators are separate lists: the name of a model is a fault here, although
        // both end up in the same template library.
        if (!templates.decorators.contains(theme.levelDecoratorPrefab.name))
            return DataError{std::string(kThemesFile), at + "/levelDecoratorPrefab",
                             "\"" + theme.levelDecoratorPrefab.name + "\" is not one of the decorators of " +
                                 std::string(kLevelObjectsFile)};
    }
    return std::nullopt;
}

std::optional<DataError> CheckCollectables(const CollectableDataList& list,
                                           const LevelObjectTemplateLibrary& templates) {
    for (std::size_t i = 0; i < list.collectables.size(); ++i) {
        const CollectableData& record = list.collectables[i];
        // Records are located by their index, counted from 0, so a fault in the third one is
        // reported under /collectables/2.
        const std::string at = "/collectables/" + std::to_string(i);
        auto found = templates.collectables.find(record.collectablePrefab.name);
        // The type must agree as well as the name, because a copy takes its collectableType from
        // the template and not from this record. The end test has to come first, since
        // found->second may not be read without a match.
        if (found == templates.collectables.end() || found->second.type != record.type)
            return DataError{std::string(kCollectablesFile), at + "/collectablePrefab",
                             "\"" + record.collectablePrefab.name + "\" is not a collectable template of type " +
                                 std::string(NameOf(record.type)) + " in " + std::string(kLevelObjectsFile)};
        if (!templates.bursts.contains(record.destructionPSPrefab.name))
            return DataError{std::string(kCollectablesFile), at + "/destructionPSPrefab",
                             "\"" + record.destructionPSPrefab.name + "\" is not one of the bursts of " +
                                 std::string(kLevelObjectsFile)};
    }
    return std::nullopt;
}

}  // namespace

std::optional<DataError> LevelObjectData::Load(const DataFolder& data) {
    // Has to be first: CheckThemes and CheckCollectables look names up in _templates. A fault in a
    // later step returns at once, leaving the members loaded before it filled but the looks not
    // built.
    if (auto fault = LoadInto(data, kLevelObjectsFile, _templates, &CheckLevelObjectTemplates)) return fault;
    // The type is spelled out because it cannot be deduced when nullptr is passed as the check.
    if (auto fault = LoadInto<ThemeLibrary>(data, kThemesFile, _themes, nullptr)) return fault;
    if (auto fault = CheckThemes(_themes, _templates)) return fault;
    if (auto fault = LoadInto(data, kCollectablesFile, _collectables, &CheckCollectableRecords)) return fault;
    if (auto fault = CheckCollectables(_collectables, _templates)) return fault;
    if (auto fault = LoadInto<PlayerMovementProfileLibrary>(data, kMovementProfilesFile, _movementProfiles, nullptr))
        return fault;
    if (auto fault = LoadInto(data, kControllersFile, _controllers, &CheckAnimatorControllers)) return fault;
    // Has to follow the loading of _templates, because the looks keep pointers to its parts and
    // loading it again would replace them.
    BuildLooks();
    return std::nullopt;
}

// The pointers lead into _collectables, in the order of the loaded list, and hold only while this
// object lives and is not loaded again. The vector itself is made anew on each call.
std::vector<const CollectableData*> LevelObjectData::collectableDataList() const {
    std::vector<const CollectableData*> list;
    for (const CollectableData& record : _collectables.collectables) list.push_back(&record);
    return list;
}

// Null for an unknown name. A result points into _controllers, so it lives no longer than the
// loaded data.
const AnimatorController* LevelObjectData::FindController(std::string_view name) const {
    auto found = _controllers.controllers.find(std::string(name));
    return found != _controllers.controllers.end() ? &found->second : nullptr;
}

// Prepares once what the copies of a model have in common, so that a factory has only objects and
// components to create. It appends to the lists, so it may run only once per object: a second run
// would double the parts of every model.
void LevelObjectData::BuildLooks() {
    for (const auto& [name, model] : _templates.models) {
        // Makes the entry even for a model without parts; AddModel then finds an empty list, where
        // at() would throw std::out_of_range for a missing one.
        std::vector<BuiltPart>& built = _models[name];
        for (const ModelPartData& part : model.parts) {
            Material material;
            material.color = Vec(part.color);
            // The loop variable must stay a reference: this keeps the address of the record in
            // _templates, and the address of a copy would dangle after the iteration.
            built.push_back({&part, PartMesh(part.shape), material});
        }
    }
    for (const auto& [name, line] : _templates.finishLines) _finishLineMaterials[name].color = Vec(line.color);
}

// The parts of `model` as children of `parent`.
void LevelObjectData::AddModel(Scene& scene, Transform& parent, const std::string& model) const {
    for (const BuiltPart& part : _models.at(model)) {
        Object& object = scene.Create("Part", &parent);
        // Position, angles and scale are relative to the parent, so a model keeps its form
        // wherever its root is placed.
        object.transform().SetLocalPosition(Vec(part.data->position));
        object.transform().SetLocalEulerAngles(Vec(part.data->eulerAngles));
        object.transform().SetLocalScale(Vec(part.data->scale));
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.mesh = part.mesh;
        renderer.castsShadow = part.data->castsShadow;
        renderer.SetSharedMaterial(part.material);
    }
}

// Each kind follows one pattern: a factory creates a root under the given parent, fills it and
// returns it. The factories borrow this object, through this or through pointers to its records,
// so it must keep its address and its data for as long as the library may run them.
void LevelObjectData::RegisterTemplates(TemplateLibrary& templates) const {
    for (const auto& entry : _templates.models) {
        // A copy, so that the factory owns its name and does not depend on the map's key.
        const std::string name = entry.first;
        templates.Register(name, [this, name](Scene& scene, Transform* parent) -> Object& {
            Object& root = scene.Create(name, parent);
            AddModel(scene, root.transform(), name);
            return root;
        });
    }
    for (const auto& [decoratorName, decoratorData] : _templates.decorators) {
        const std::string name = decoratorName;
        const DecoratorData* data = &decoratorData;
        templates.Register(name, [name, data](Scene& scene, Transform* parent) -> Object& {
            Object& root = scene.Create(name, parent);
            root.AddComponent<LevelDecorator>();
            // One child per spawner, in the order of the data. LevelDecorator fills its spawners
            // in hierarchy order, so reordering the data changes the order of filling.
            for (const SpawnerData& spawnerData : data->spawners) {
                Object& child = scene.Create(spawnerData.name, &root.transform());
                child.transform().SetLocalPosition(Vec(spawnerData.position));
                Apply(spawnerData, child.AddComponent<GridObjectSpawner>());
            }
            return root;
        });
    }
    for (const auto& [collectableName, collectableData] : _templates.collectables) {
        const std::string name = collectableName;
        const CollectableTemplateData* data = &collectableData;
        templates.Register(name, [this, name, data](Scene& scene, Transform* parent) -> Object& {
            Object& root = scene.Create(name, parent);
            root.AddComponent<Collectable>().collectableType = data->type;
            BoxCollider& trigger = root.AddComponent<BoxCollider>();
            trigger.SetTrigger(true);
            trigger.SetSize(math::Vec3{data->colliderSize});
            // The animator and the parts sit on a child of their own, so movement of that child
            // leaves the trigger on the root where the level put it.
            Object& model = scene.Create("Model", &root.transform());
            CollectableAnimator& animator = model.AddComponent<CollectableAnimator>();
            animator.shouldRotate = data->animator.shouldRotate;
            animator.rotationDuration = data->animator.rotationDuration;
            animator.shouldLevitate = data->animator.shouldLevitate;
            animator.levitationDuration = data->animator.levitationDuration;
            animator.levitationAmount = data->animator.levitationAmount;
            AddModel(scene, model.transform(), data->model);
            return root;
        });
    }
    for (const auto& [obstacleName, obstacleData] : _templates.obstacles) {
        const std::string name = obstacleName;
        const ObstacleTemplateData* data = &obstacleData;
        templates.Register(name, [this, name, data](Scene& scene, Transform* parent) -> Object& {
            Object& root = scene.Create(name, parent);
            Obstacle& obstacle = root.AddComponent<Obstacle>();
            // Dynamic without gravity: it stays where the level puts it until blown away.
            Rigidbody& body = root.AddComponent<Rigidbody>();
            body.SetUseGravity(false);
            body.SetMass(data->mass);
            obstacle.rigidbody = &body;
            // Unlike the collectable's trigger, this box is given no size here and is not made a
            // trigger.
            obstacle.boxCollider = &root.AddComponent<BoxCollider>();
            Object& model = scene.Create("Model", &root.transform());
            AddModel(scene, model.transform(), data->model);
            obstacle.obstacleModel = &model.transform();
            return root;
        });
    }
    for (const auto& [lineName, lineData] : _templates.finishLines) {
        const std::string name = lineName;
        const FinishLineTemplateData* data = &lineData;
        // Looked up at registration, so a missing material shows then and not at the first copy.
        // The factory keeps the address, so the entry must stay in place.
        const Material* material = &_finishLineMaterials.at(name);
        templates.Register(name, [name, data, material](Scene& scene, Transform* parent) -> Object& {
            Object& root = scene.Create(name, parent);
            Object& line = scene.Create("Line", &root.transform());
            // The scale goes on the child, so the root stays unscaled. Width runs along x and
            // length along z, with 0.02 as the height.
            line.transform().SetLocalScale({data->width, 0.02f, data->length});
            MeshRenderer& renderer = line.AddComponent<MeshRenderer>();
            renderer.mesh = meshes::Box();
            renderer.castsShadow = false;
            renderer.SetMaterial(*material);
            // Added after the line, because it takes the address of the renderer, which lives on a
            // child of the same root.
            root.AddComponent<FinishLine>().finishLineSpriteRenderer = &renderer;
            return root;
        });
    }
    for (const auto& [burstName, burstData] : _templates.bursts) {
        const std::string name = burstName;
        const BurstTemplateData* data = &burstData;
        templates.Register(name, [name, data](Scene& scene, Transform* parent) -> Object& {
            Object& root = scene.Create(name, parent);
            ParticleSystem& burst = root.AddComponent<ParticleSystem>();
            burst.burstCount = data->burstCount;
            // The data gives the upper end of both pairs: a lifetime of 1 becomes 0.6 and 1, a
            // speed of 8 becomes 4 and 8.
            burst.lifetime = {data->lifetime * 0.6f, data->lifetime};
            burst.speed = {data->speed * 0.5f, data->speed};
            burst.coneAngle = 180.0f;
            burst.startColor = Vec(data->color);
            // The same colour with alpha 0, whatever alpha the data holds, so a particle ends
            // fully transparent.
            burst.endColor = {data->color.r, data->color.g, data->color.b, 0.0f};
            return root;
        });
    }
}

// Copies field by field, so a field added to SpawnerData has no effect on a spawner until it is
// copied here too.
void LevelObjectData::Apply(const SpawnerData& data, GridObjectSpawner& spawner) {
    spawner.pivotAlignment = data.pivotAlignment;
    spawner.gridWidth = data.gridWidth;
    spawner.gridHeight = data.gridHeight;
    spawner.gap = data.gap;
    spawner.spawnChance = data.spawnChance;
    // Appends the names, so the spawner must be a new one; applying data twice would list each
    // prefab twice and leave the rest unchanged.
    for (const TemplateRef& prefab : data.objectPrefabs) spawner.objectPrefabs.push_back(prefab.name);
    spawner.posXDeviance = data.posXDeviance;
    spawner.posYDeviance = data.posYDeviance;
    spawner.posZDeviance = data.posZDeviance;
    spawner.randomizeRotation = data.randomizeRotation;
    spawner.rotationYDeviance = data.rotationYDeviance;
    spawner.randomizeSize = data.randomizeSize;
    spawner.minScale = data.minScale;
    spawner.maxScale = data.maxScale;
    spawner.spawnOnStart = data.spawnOnStart;
}

namespace {

// Loads the level-object templates and `fileName` as `Library`, runs the
// file's own check, then `against` across the two.
template <typename Library>
std::variant<DataError, NameUses> CheckAgainstTemplates(
    const DataFolder& data, std::string_view fileName,
    std::optional<DataError> (*own)(const Library&, std::string_view),
    std::optional<DataError> (*against)(const Library&, const LevelObjectTemplateLibrary&)) {
    LoadResult<Library> loaded = data.Load<Library>(fileName);
    if (!loaded) return loaded.error();
    if (own != nullptr)
        if (auto fault = own(loaded.value(), fileName)) return *fault;
    // Loaded only to look names up; the templates' own check, CheckLevelObjectTemplates, is not
    // run here.
    LoadResult<LevelObjectTemplateLibrary> templates = data.Load<LevelObjectTemplateLibrary>(kLevelObjectsFile);
    // If the templates file does not load, the cross-check is skipped and the file under test can
    // still pass. CheckLevelObjectsFile returns that load fault when it is given the templates
    // file.
    if (templates)
        if (auto fault = against(loaded.value(), templates.value())) return *fault;
    // The name uses of the file under test only, not those of the templates.
    return loaded.names();
}

}  // namespace

// Themes have no check of their own, hence the nullptr; the cross-check is the one Load runs.
std::variant<DataError, NameUses> CheckThemesFile(const DataFolder& data, std::string_view fileName) {
    return CheckAgainstTemplates<ThemeLibrary>(data, fileName, nullptr, &CheckThemes);
}

// The records are checked on their own first, then against the templates, in the same order as in
// Load.
std::variant<DataError, NameUses> CheckCollectablesFile(const DataFolder& data, std::string_view fileName) {
    return CheckAgainstTemplates<CollectableDataList>(data, fileName, &CheckCollectableRecords, &CheckCollectables);
}

// Uses the check that Load passes for this file, so a change to that check reaches the game and
// the validator together.
std::variant<DataError, NameUses> CheckLevelObjectsFile(const DataFolder& data, std::string_view fileName) {
    return LoadAndCheck<LevelObjectTemplateLibrary>(data, fileName, &CheckLevelObjectTemplates);
}

// Controllers are checked on their own, since nothing here compares them with the level objects.
std::variant<DataError, NameUses> CheckAnimatorControllersFile(const DataFolder& data, std::string_view fileName) {
    return LoadAndCheck<AnimatorControllerLibrary>(data, fileName, &CheckAnimatorControllers);
}
