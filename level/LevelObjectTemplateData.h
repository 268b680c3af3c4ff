#pragma once
// The object templates of themes and level objects as designer data
// (levels/level-objects.json), each registered with the engine under its
// name: models made of procedural shapes (ground models, props, the looks
// of collectables and obstacles), decorators with their grid spawners,
// collectables, obstacles, finish lines and destruction bursts.
//
//     {"models": {"Pine": {"parts": [{"shape": "Cylinder", "position": {"y": 1}, "scale": {"x": 0.3, "y": 2, "z": 0.3},
//                                      "color": {"r": 0.4, "g": 0.25, "b": 0.1}}]}},
//      "decorators": {"MeadowDecorator": {"spawners": [{"name": "Trees", "position": {"x": -14},
//                                                       "pivotAlignment": "BottomRight", "gridWidth": 3,
//                                                       "gap": 6, "spawnChance": 0.5, "objectPrefabs": ["Pine"]}]}},
//      "collectables": {"Coin": {"type": "Coin", "model": "CoinModel"}},
//      "obstacles": {"Barrier": {"model": "BarrierModel"}},
//      "finishLines": {"FinishLine": {"width": 8, "color": {"r": 1, "g": 1, "b": 1}}},
//      "bursts": {"CoinBurst": {"color": {"r": 1, "g": 0.8, "b": 0.2}}}}
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/CollectableType.h"
#include "level/GridObjectSpawner.h"
#include "level/SegmentTemplateData.h"
#include "platform/data/Data.h"

struct ModelPartData {
    ElementShape shape = ElementShape::Box;
    Vector3Data position;                 // local, world units
    Vector3Data eulerAngles;              // degrees
    Vector3Data scale{1.0f, 1.0f, 1.0f};  // the unit shape's size
    ColorData color;
    bool castsShadow = true;
};

struct ModelData {
    std::vector<ModelPartData> parts;
};

// A child object with a GridObjectSpawner; the fields are the spawner's.
struct SpawnerData {
    std::string name;
    Vector3Data position;  // local to the decorator
    GridPivotAlignment pivotAlignment = GridPivotAlignment::BottomCenter;
    std::int32_t gridWidth = 10;
    std::int32_t gridHeight = 10;
    float gap = 10.0f;
    float spawnChance = 1.0f;
    std::vector<TemplateRef> objectPrefabs;
    float posXDeviance = 0.0f;
    float posYDeviance = 0.0f;
    float posZDeviance = 0.0f;
    bool randomizeRotation = false;
    float rotationYDeviance = 180.0f;
    bool randomizeSize = false;
    float minScale = 0.9f;
    float maxScale = 1.1f;
    bool spawnOnStart = false;
};

struct DecoratorData {
    std::vector<SpawnerData> spawners;
};

// The model's look spins and bobs by the CollectableAnimator's fields.
struct CollectableAnimatorData {
    bool shouldRotate = true;
    float rotationDuration = 2.0f;
    bool shouldLevitate = true;
    float levitationDuration = 0.5f;
    float levitationAmount = 0.5f;
};

struct CollectableTemplateData {
    CollectableType type = CollectableType::Coin;
    std::string model;          // one of "models"
    float colliderSize = 1.0f;  // the trigger box's edge, world units
    CollectableAnimatorData animator;
};

struct ObstacleTemplateData {
    std::string model;  // one of "models"; scaled with the width
    float mass = 1.0f;  // kilograms of its dynamic body
};

struct FinishLineTemplateData {
    float width = 8.0f;   // across the track, world units
    float length = 1.0f;  // along the track
    ColorData color;
};

struct BurstTemplateData {
    std::int32_t burstCount = 20;
    float lifetime = 0.6f;  // seconds
    float speed = 3.0f;     // world units per second
    ColorData color;
};

struct LevelObjectTemplateLibrary {
    std::map<std::string, ModelData> models;
    std::map<std::string, DecoratorData> decorators;
    std::map<std::string, CollectableTemplateData> collectables;
    std::map<std::string, ObstacleTemplateData> obstacles;
    std::map<std::string, FinishLineTemplateData> finishLines;
    std::map<std::string, BurstTemplateData> bursts;
};

const FieldList<ModelPartData>& FieldsOf(TypeTag<ModelPartData>);
const FieldList<ModelData>& FieldsOf(TypeTag<ModelData>);
const FieldList<SpawnerData>& FieldsOf(TypeTag<SpawnerData>);
const FieldList<DecoratorData>& FieldsOf(TypeTag<DecoratorData>);
const FieldList<CollectableAnimatorData>& FieldsOf(TypeTag<CollectableAnimatorData>);
const FieldList<CollectableTemplateData>& FieldsOf(TypeTag<CollectableTemplateData>);
const FieldList<ObstacleTemplateData>& FieldsOf(TypeTag<ObstacleTemplateData>);
const FieldList<FinishLineTemplateData>& FieldsOf(TypeTag<FinishLineTemplateData>);
const FieldList<BurstTemplateData>& FieldsOf(TypeTag<BurstTemplateData>);
const FieldList<LevelObjectTemplateLibrary>& FieldsOf(TypeTag<LevelObjectTemplateLibrary>);

// Faults the field lists cannot see: a name used in two groups, a model
// that is not one of "models", a spawner with a gap of 0, with no
// objectPrefabs, or whose authored grid passes kMaxObjectsPerSpawner. The
// rows a level's length gives are checked when the level is decorated.
std::optional<DataError> CheckLevelObjectTemplates(const LevelObjectTemplateLibrary& library,
                                                   std::string_view fileName);
