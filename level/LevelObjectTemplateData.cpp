/*
 * Describes how each kind of level object template is read from JSON and which values are
 * accepted. Each FieldsOf overload, selected by its TypeTag, lists the keys of one struct with the
 * limits a single field can be held to; the library's list at the end of them ties the groups
 * together. CheckLevelObjectTemplates runs on a library already loaded that way and finds what
 * needs several fields or groups at once, reporting the first fault.
 */
#include "level/LevelObjectTemplateData.h"

#include <set>

// The list is a static local: it is built on the first call and shared afterwards, so the returned
// reference stays valid. The other overloads work the same way.
const FieldList<ModelPartData>& FieldsOf(TypeTag<ModelPartData>) {
    static const FieldList<ModelPartData> fields{
        Required("shape", &ModelPartData::shape),
        Optional("position", &ModelPartData::position),
        Optional("eulerAngles", &ModelPartData::eulerAngles),
        Optional("scale", &ModelPartData::scale),
        Required("color", &ModelPartData::color),
        Optional("castsShadow", &ModelPartData::castsShadow),
    };
    return fields;
}

const FieldList<ModelData>& FieldsOf(TypeTag<ModelData>) {
    static const FieldList<ModelData> fields{
        Required("parts", &ModelData::parts),
    };
    return fields;
}

// The ranges limit each value alone. A gap of 0, a grid whose sides multiply to too many cells,
// and a minScale above maxScale all pass here and are left to CheckSpawner. A negative gap is
// accepted.
const FieldList<SpawnerData>& FieldsOf(TypeTag<SpawnerData>) {
    static const FieldList<SpawnerData> fields{
        Required("name", &SpawnerData::name),
        Optional("position", &SpawnerData::position),
        Optional("pivotAlignment", &SpawnerData::pivotAlignment),
        Optional("gridWidth", &SpawnerData::gridWidth, InRange{0, kMaxObjectsPerSpawner}),
        Optional("gridHeight", &SpawnerData::gridHeight, InRange{0, kMaxObjectsPerSpawner}),
        Optional("gap", &SpawnerData::gap, InRange{-1e6, 1e6}),
        Optional("spawnChance", &SpawnerData::spawnChance, InRange{0, 1}),
        Required("objectPrefabs", &SpawnerData::objectPrefabs),
        Optional("posXDeviance", &SpawnerData::posXDeviance, InRange{0, 1e4}),
        Optional("posYDeviance", &SpawnerData::posYDeviance, InRange{0, 1e4}),
        Optional("posZDeviance", &SpawnerData::posZDeviance, InRange{0, 1e4}),
        Optional("randomizeRotation", &SpawnerData::randomizeRotation),
        Optional("rotationYDeviance", &SpawnerData::rotationYDeviance, InRange{0, 360}),
        Optional("randomizeSize", &SpawnerData::randomizeSize),
        Optional("minScale", &SpawnerData::minScale, InRange{0, 1e3}),
        Optional("maxScale", &SpawnerData::maxScale, InRange{0, 1e3}),
        Optional("spawnOnStart", &SpawnerData::spawnOnStart),
    };
    return fields;
}

const FieldList<DecoratorData>& FieldsOf(TypeTag<DecoratorData>) {
    static const FieldList<DecoratorData> fields{
        Required("spawners", &DecoratorData::spawners),
    };
    return fields;
}

// The lower limit of 0.01 keeps both durations above zero, even when the motion they belong to is
// switched off. The levitation amount may be negative.
const FieldList<CollectableAnimatorData>& FieldsOf(TypeTag<CollectableAnimatorData>) {
    static const FieldList<CollectableAnimatorData> fields{
        Optional("shouldRotate", &CollectableAnimatorData::shouldRotate),
        Optional("rotationDuration", &CollectableAnimatorData::rotationDuration, InRange{0.01, 100}),
        Optional("shouldLevitate", &CollectableAnimatorData::shouldLevitate),
        Optional("levitationDuration", &CollectableAnimatorData::levitationDuration, InRange{0.01, 100}),
        Optional("levitationAmount", &CollectableAnimatorData::levitationAmount, InRange{-100, 100}),
    };
    return fields;
}

// The model is a plain name at this stage; CheckParts makes sure that it exists.
const FieldList<CollectableTemplateData>& FieldsOf(TypeTag<CollectableTemplateData>) {
    static const FieldList<CollectableTemplateData> fields{
        Required("type", &CollectableTemplateData::type),
        Required("model", &CollectableTemplateData::model),
        Optional("colliderSize", &CollectableTemplateData::colliderSize, InRange{0.01, 100}),
        Optional("animator", &CollectableTemplateData::animator),
    };
    return fields;
}

// The least mass is 0.001, so the Rigidbody made from this template never gets a mass of zero.
const FieldList<ObstacleTemplateData>& FieldsOf(TypeTag<ObstacleTemplateData>) {
    static const FieldList<ObstacleTemplateData> fields{
        Required("model", &ObstacleTemplateData::model),
        Optional("mass", &ObstacleTemplateData::mass, InRange{0.001, 1e4}),
    };
    return fields;
}

const FieldList<FinishLineTemplateData>& FieldsOf(TypeTag<FinishLineTemplateData>) {
    static const FieldList<FinishLineTemplateData> fields{
        Optional("width", &FinishLineTemplateData::width, InRange{0.01, 1000}),
        Optional("length", &FinishLineTemplateData::length, InRange{0.01, 1000}),
        Required("color", &FinishLineTemplateData::color),
    };
    return fields;
}

// A burstCount of 0 is accepted. The lifetime is the longest of the burst: at the lower limit of
// 0.01, RegisterTemplates sets the pair 0.006 and 0.01.
const FieldList<BurstTemplateData>& FieldsOf(TypeTag<BurstTemplateData>) {
    static const FieldList<BurstTemplateData> fields{
        Optional("burstCount", &BurstTemplateData::burstCount, InRange{0, 256}),
        Optional("lifetime", &BurstTemplateData::lifetime, InRange{0.01, 10}),
        Optional("speed", &BurstTemplateData::speed, InRange{0, 100}),
        Required("color", &BurstTemplateData::color),
    };
    return fields;
}

// Every group declares its keys as the same kind of name, "template", because they all end up in
// one TemplateLibrary. Only models must be present; a file may leave out the other groups.
const FieldList<LevelObjectTemplateLibrary>& FieldsOf(TypeTag<LevelObjectTemplateLibrary>) {
    static const FieldList<LevelObjectTemplateLibrary> fields{
        Required("models", &LevelObjectTemplateLibrary::models, Declares{"template"}),
        Optional("decorators", &LevelObjectTemplateLibrary::decorators, Declares{"template"}),
        Optional("collectables", &LevelObjectTemplateLibrary::collectables, Declares{"template"}),
        Optional("obstacles", &LevelObjectTemplateLibrary::obstacles, Declares{"template"}),
        Optional("finishLines", &LevelObjectTemplateLibrary::finishLines, Declares{"template"}),
        Optional("bursts", &LevelObjectTemplateLibrary::bursts, Declares{"template"}),
    };
    return fields;
}

namespace {

// A fault without its file name, which CheckLevelObjectTemplates adds, so the helpers need not be
// passed it.
struct TemplateFault {
    std::string at;
    std::string message;
};

// One set collects the names of all groups, so a name used in two groups is found, and the fault
// points at the later one: "Tree" under both models and obstacles gives /obstacles/Tree. Once a
// fault is set, the remaining names are passed over and the first fault is kept.
std::optional<TemplateFault> CheckNamesOnce(const LevelObjectTemplateLibrary& library) {
    std::set<std::string> names;
    std::optional<TemplateFault> fault;
    // The group parameter is generic because each group maps names to a different struct.
    auto add = [&](const auto& group, const char* groupName) {
        for (const auto& entry : group)
            if (!fault && !names.insert(entry.first).second)
                fault = TemplateFault{std::string("/") + groupName + "/" + entry.first,
                                      "template \"" + entry.first + "\" is named twice"};
    };
    add(library.models, "models");
    add(library.decorators, "decorators");
    add(library.collectables, "collectables");
    add(library.obstacles, "obstacles");
    add(library.finishLines, "finishLines");
    add(library.bursts, "bursts");
    return fault;
}

// Returns only the message; CheckParts adds the path of the spawner.
std::optional<std::string> CheckSpawner(const SpawnerData& spawner) {
    if (spawner.gap == 0.0f) return "a gap of 0 gives no number of rows";
    if (spawner.objectPrefabs.empty()) return "no objectPrefabs to fill the cells with";
    for (const TemplateRef& prefab : spawner.objectPrefabs)
        if (prefab.name.empty()) return "an empty entry in objectPrefabs";
    // Both sides can be within their own range while the product is not: at the limit on each side
    // it is the limit squared. The cast comes before the multiplication so that it is done in 64
    // bits and cannot overflow an int.
    if (static_cast<std::int64_t>(spawner.gridWidth) * spawner.gridHeight > kMaxObjectsPerSpawner)
        return "a grid of more than " + std::to_string(kMaxObjectsPerSpawner) + " cells";
    // Equal scales are allowed, and the order is not checked when randomizeSize is off.
    if (spawner.randomizeSize && spawner.minScale > spawner.maxScale) return "minScale above maxScale";
    return std::nullopt;
}

// Relies on the models being in the same library, so no other file is needed. The second spawner
// of a decorator named Forest is reported as /decorators/Forest/spawners/1.
std::optional<TemplateFault> CheckParts(const LevelObjectTemplateLibrary& library) {
    auto isModel = [&](const std::string& name) { return library.models.contains(name); };
    for (const auto& [name, data] : library.collectables)
        if (!isModel(data.model))
            return TemplateFault{"/collectables/" + name + "/model", "\"" + data.model + "\" is not one of the models"};
    for (const auto& [name, data] : library.obstacles)
        if (!isModel(data.model))
            return TemplateFault{"/obstacles/" + name + "/model", "\"" + data.model + "\" is not one of the models"};
    for (const auto& [name, decorator] : library.decorators) {
        for (std::size_t i = 0; i < decorator.spawners.size(); ++i)
            if (auto message = CheckSpawner(decorator.spawners[i]))
                return TemplateFault{"/decorators/" + name + "/spawners/" + std::to_string(i), *message};
    }
    return std::nullopt;
}

}  // namespace

// Only one fault is returned, and the order decides which: a name used twice hides a missing model
// or a bad spawner until it is corrected.
std::optional<DataError> CheckLevelObjectTemplates(const LevelObjectTemplateLibrary& library,
                                                   std::string_view fileName) {
    std::optional<TemplateFault> fault = CheckNamesOnce(library);
    if (!fault) fault = CheckParts(library);
    if (!fault) return std::nullopt;
    return DataError{std::string(fileName), fault->at, fault->message};
}
