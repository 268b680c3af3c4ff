/*
 * Turns three JSON files into the segment templates, sequences and assigners that a level is built
 * from. Load reads and checks all files, prepares the mesh and material of every segment element,
 * and then replaces names by references: sequences first, since the assigners point at them. A
 * name that does not resolve is thrown as Unresolved from any depth and becomes an ordinary
 * DataError in the resolving method. RegisterTemplates later installs functions that assemble a
 * segment from the stored records. These functions, the plans and the assigners hold plain
 * pointers into this object's maps, so it has to outlive their use.
 */
#include "level/LevelData.h"

#include <cmath>

#include "level/LevelAssignerData.h"
#include "level/LoopingLevelAssigner.h"
#include "level/RandomSegmentSequence.h"
#include "level/Segment.h"
#include "level/SegmentElementAligner.h"
#include "level/SegmentPlanArray.h"
#include "level/SegmentPrefabArray.h"
#include "level/SegmentSequenceData.h"
#include "level/SingleSegmentPlan.h"
#include "level/SingleSegmentPrefab.h"
#include "level/TieredLevelAssigner.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralMeshes.h"
#include "platform/render/Texture.h"
#include "platform/scene/TemplateLibrary.h"

namespace {

constexpr std::string_view kSegmentsFile = "levels/segments.json";
constexpr std::string_view kSequencesFile = "levels/sequences.json";
constexpr std::string_view kAssignersFile = "levels/assigners.json";

// A name that does not resolve, reported with the file and path it was written at.
struct Unresolved {
    DataError error;
};

// Names from the data go through AppendToken, which forms the path token; the overload for an
// index can append its digits directly.
std::string Join(const std::string& at, std::string_view key) {
    std::string path = at;
    JsonPath::AppendToken(path, key);
    return path;
}
std::string Join(const std::string& at, std::size_t index) { return at + "/" + std::to_string(index); }

template <typename Library>
std::optional<DataError> LoadChecked(const DataFolder& data, std::string_view fileName, Library& into) {
    // Parses into a local library and moves it to `into` only after the record checks pass, so a
    // faulty file leaves the target as it was.
    LoadResult<Library> loaded = data.Load<Library>(fileName);
    if (!loaded) return loaded.error();
    if (auto fault = CheckLevelRecords(loaded.value(), fileName)) return fault;
    into = std::move(loaded.value());
    return std::nullopt;
}

TexturePtr CheckerTexture() {
    static const TexturePtr texture = Texture::Paint(32, 32, [](math::Vec2 uv) {
        // Dark where exactly one coordinate is below one half: (0.25, 0.75) is dark, (0.25, 0.25)
        // is white. One tile therefore holds two by two squares.
        const bool dark = (uv.x < 0.5f) != (uv.y < 0.5f);
        return dark ? math::Vec4(0.82f, 0.82f, 0.82f, 1) : math::Vec4(1, 1, 1, 1);
    });
    return texture;
}

// One gold coin face per tile, on the element's own colour.
TexturePtr CoinsTexture() {
    static const TexturePtr texture = Texture::Paint(32, 32, [](math::Vec2 uv) {
        // Distance from the tile's centre, in texture units: up to 0.3 is the face, up to 0.36 the
        // rim, and the rest is white. A point at (0.5, 0.82) is 0.32 away and so falls on the rim.
        const float distance = glm::length(uv - math::Vec2(0.5f));
        if (distance < 0.3f) return math::Vec4(1.0f, 0.8f, 0.25f, 1);
        if (distance < 0.36f) return math::Vec4(0.8f, 0.55f, 0.1f, 1);
        return math::Vec4(1, 1, 1, 1);
    });
    return texture;
}

// Box leaves the switch and shares the final return with any value outside the enumeration, so a
// mesh is returned in every case.
MeshPtr ShapeMesh(ElementShape shape) {
    switch (shape) {
        case ElementShape::Cylinder: return meshes::Cylinder(1.0f, 0.05f);
        case ElementShape::Sphere: return meshes::Sphere();
        case ElementShape::Box: break;
    }
    return meshes::Box();
}

// Reads through at(), so a range with fewer than two numbers throws std::out_of_range instead of
// reading past the vector.
math::Vec2 Pair(const std::vector<float>& range) { return {range.at(0), range.at(1)}; }

// Copies the record into the component field by field, so a new aligner setting has no effect
// until it is added here. The two texture scale factors are not among them; RegisterTemplates puts
// those into the renderer scaler.
void Apply(const AlignerData& d, SegmentElementAligner& a) {
    a.widthDeterminationMethod = d.widthDeterminationMethod;
    a.staticWidth = d.staticWidth;
    a.randomWidthRange = FloatRange(d.randomWidthRange.at(0), d.randomWidthRange.at(1));
    a.staticWidthRatio = d.staticWidthRatio;
    a.randomWidthRatioRange = Pair(d.randomWidthRatioRange);
    a.lengthDeterminationMethod = d.lengthDeterminationMethod;
    a.staticLength = d.staticLength;
    a.randomLengthRange = FloatRange(d.randomLengthRange.at(0), d.randomLengthRange.at(1));
    a.staticLengthRatio = d.staticLengthRatio;
    a.randomLengthRatioRange = Pair(d.randomLengthRatioRange);
    a.heightDeterminationMethod = d.heightDeterminationMethod;
    a.staticHeight = d.staticHeight;
    a.randomHeightRange = FloatRange(d.randomHeightRange.at(0), d.randomHeightRange.at(1));
    a.staticHeightRatio = d.staticHeightRatio;
    a.randomHeightRatioRange = Pair(d.randomHeightRatioRange);
    a.xDeterminationMethod = d.xDeterminationMethod;
    a.staticXRatio = d.staticXRatio;
    a.randomXRatioRange = Pair(d.randomXRatioRange);
    a.staticX = d.staticX;
    a.zDeterminationMethod = d.zDeterminationMethod;
    a.staticZRatio = d.staticZRatio;
    a.randomZRatioRange = Pair(d.randomZRatioRange);
    a.staticZ = d.staticZ;
    a.yDeterminationMethod = d.yDeterminationMethod;
    a.staticYRatio = d.staticYRatio;
    a.randomYRatioRange = Pair(d.randomYRatioRange);
    a.staticY = d.staticY;
    a.scaleTransform = d.scaleTransform;
    a.widthScaleFactor = d.widthScaleFactor;
    a.lengthScaleFactor = d.lengthScaleFactor;
    a.heightScaleFactor = d.heightScaleFactor;
    a.scaleTexture = d.scaleTexture;
}

}  // namespace

// The order matters. Segments load into the member first because sequences check their template
// names against it. The other two libraries are local: they serve only as input for building the
// sequence and assigner objects. BuildLooks waits until the segment records are in their final
// place, since it stores pointers to them.
std::optional<DataError> LevelData::Load(const DataFolder& data) {
    SegmentSequenceLibrary sequences;
    LevelAssignerLibrary assigners;
    if (auto fault = LoadChecked(data, kSegmentsFile, _templates)) return fault;
    if (auto fault = LoadChecked(data, kSequencesFile, sequences)) return fault;
    if (auto fault = LoadChecked(data, kAssignersFile, assigners)) return fault;
    BuildLooks();
    if (auto fault = ResolveSequences(sequences)) return fault;
    return ResolveAssigners(assigners);
}

// The assigner stays owned by this object; an unknown name gives null, which
// LevelBuilderData::Load reports as a fault in the settings.
const LevelAssigner* LevelData::FindAssigner(std::string_view name) const {
    auto found = _assigners.find(name);
    return found != _assigners.end() ? found->second.get() : nullptr;
}

const SegmentSequence* LevelData::FindSequence(std::string_view name) const {
    auto found = _sequences.find(name);
    return found != _sequences.end() ? found->second.get() : nullptr;
}

void LevelData::BuildLooks() {
    for (const auto& [name, segment] : _templates.templates) {
        // Creates the entry even for a segment without elements, which RegisterTemplates relies on
        // when it reads it with at().
        std::vector<BuiltElement>& built = _elements[name];
        for (const SegmentElementData& element : segment.elements) {
            Material material;
            material.color = {element.color.r, element.color.g, element.color.b, element.color.a};
            // An element with neither of these textures keeps the material's default.
            // RegisterTemplates looks at the texture again and adds a texture scaler only where
            // one is set.
            if (element.texture == ElementTexture::Checker) material.texture = CheckerTexture();
            if (element.texture == ElementTexture::Coins) material.texture = CoinsTexture();
            // Stores the address of the element record, not a copy, so the element vectors in
            // _templates must not grow or be replaced while _elements is in use.
            built.push_back({&element, ShapeMesh(element.shape), material});
        }
    }
}

void LevelData::RegisterTemplates(TemplateLibrary& templates) const {
    for (const auto& [templateName, segmentData] : _templates.templates) {
        // The function registered below runs long after this loop, whenever a template is made. It
        // therefore takes the name by value and pointers to the map entries, which std::map keeps
        // in place when other entries are added.
        const SegmentTemplateData* data = &segmentData;
        const std::vector<BuiltElement>* elements = &_elements.at(templateName);
        const std::string name = templateName;
        templates.Register(name, [name, data, elements](Scene& scene, Transform* parent) -> Object& {
            Object& root = scene.Create(name, parent);
            Segment& segment = root.AddComponent<Segment>();
            segment.widthDeterminer = &data->widthDeterminer;
            segment.lengthDeterminer = &data->lengthDeterminer;
            segment.heightDeterminer = &data->heightDeterminer;
            if (data->hasCustomEnd) {
                // The end marker is a child of the segment's root, so its position and angles are
                // local and it moves along with the segment. A segment without a custom end gets
                // no such object.
                Object& end = scene.Create("End", &root.transform());
                end.transform().SetLocalPosition(
                    {data->customEndPosition.x, data->customEndPosition.y, data->customEndPosition.z});
                end.transform().SetLocalEulerAngles(
                    {data->customEndEulerAngles.x, data->customEndEulerAngles.y, data->customEndEulerAngles.z});
                segment.hasCustomEnd = true;
                segment.customEnd = &end.transform();
            }
            for (const BuiltElement& element : *elements) {
                Object& part = scene.Create(element.data->name, &root.transform());
                const Vector3Data& turn = element.data->eulerAngles;
                part.transform().SetLocalEulerAngles({turn.x, turn.y, turn.z});
                MeshRenderer& renderer = part.AddComponent<MeshRenderer>();
                renderer.mesh = element.mesh;
                renderer.castsShadow = element.data->castsShadow;
                // Objects made from one element use the same prepared mesh and material; nothing
                // is painted or built again per object.
                renderer.SetSharedMaterial(element.material);
                SegmentElementAligner& aligner = part.AddComponent<SegmentElementAligner>();
                Apply(element.data->aligner, aligner);
                if (element.material.texture) {
                    SegmentElementAligner::ScalingRenderer scaler;
                    scaler.renderer = &renderer;
                    scaler.widthScaleFactor = element.data->aligner.textureWidthScaleFactor;
                    // The names cross here: the record's textureLengthScaleFactor sets the
                    // scaler's heightScaleFactor, so the texture's second direction takes its
                    // factor from the length settings.
                    scaler.heightScaleFactor = element.data->aligner.textureLengthScaleFactor;
                    // Points at the prepared material in _elements, which gives the scaler the
                    // unscaled original to refer to.
                    scaler.originalMaterial = &element.material;
                    aligner.rendererScalers.push_back(scaler);
                }
            }
            return root;
        });
    }
}

std::optional<DataError> LevelData::ResolveSequences(const SegmentSequenceLibrary& library) {
    // First of two passes: every sequence is created empty under its name before any is filled. A
    // plan in sequence A can then refer to B, although B comes later in the map.
    for (const auto& [name, data] : library.sequences) {
        // A new kind needs a case here and a branch in FillSequence. Without the case no object is
        // stored under the name, and the at() in the second pass throws std::out_of_range, which
        // the handler for Unresolved does not catch.
        switch (data.kind) {
            case SegmentSequenceKind::SingleSegmentPrefab: _sequences[name] = std::make_shared<SingleSegmentPrefab>(name); break;
            case SegmentSequenceKind::SingleSegmentPlan: _sequences[name] = std::make_shared<SingleSegmentPlan>(name); break;
            case SegmentSequenceKind::SegmentPrefabArray: _sequences[name] = std::make_shared<SegmentPrefabArray>(name); break;
            case SegmentSequenceKind::SegmentPlanArray: _sequences[name] = std::make_shared<SegmentPlanArray>(name); break;
            case SegmentSequenceKind::RandomSegmentSequence:
                _sequences[name] = std::make_shared<RandomSegmentSequence>(name);
                break;
        }
    }
    try {
        for (const auto& [name, data] : library.sequences)
            FillSequence(*_sequences.at(name), data, Join("/sequences", name));
    } catch (const Unresolved& fault) {
        return fault.error;
    }
    return std::nullopt;
}

// Chooses the branch by the type of the object made in the first pass and reads only the fields of
// that type; anything else in the record is ignored. `at` is the record's own path, and each
// branch extends it so that a fault names the exact entry, for example /plans/2 for the third
// plan.
void LevelData::FillSequence(SegmentSequence& sequence, const SegmentSequenceData& data, const std::string& at) const {
    if (auto* single = dynamic_cast<SingleSegmentPrefab*>(&sequence)) {
        single->segmentPrefab = Template(data.segmentPrefab.name, Join(at, "segmentPrefab"));
    } else if (auto* plan = dynamic_cast<SingleSegmentPlan*>(&sequence)) {
        plan->segmentPlan = MakePlan(data.segmentPlan, Join(at, "segmentPlan"));
    } else if (auto* prefabs = dynamic_cast<SegmentPrefabArray*>(&sequence)) {
        for (std::size_t i = 0; i < data.segmentPrefabs.size(); ++i)
            prefabs->segmentPrefabs.push_back(Template(data.segmentPrefabs[i].name, Join(Join(at, "segmentPrefabs"), i)));
    } else if (auto* plans = dynamic_cast<SegmentPlanArray*>(&sequence)) {
        for (std::size_t i = 0; i < data.plans.size(); ++i)
            plans->plans.push_back(MakePlan(data.plans[i], Join(Join(at, "plans"), i)));
    } else if (auto* run = dynamic_cast<RandomSegmentSequence*>(&sequence)) {
        for (std::size_t i = 0; i < data.plansAtTheStart.size(); ++i)
            run->plansAtTheStart.push_back(MakePlan(data.plansAtTheStart[i], Join(Join(at, "plansAtTheStart"), i)));
        // The range is copied as it stands; the number of random plans is not drawn while loading.
        run->randomSegmentPlanCountRange = {data.randomSegmentPlanCountRange.min, data.randomSegmentPlanCountRange.max};
        for (std::size_t i = 0; i < data.randomSegmentPlanOptions.size(); ++i) {
            const RandomSegmentPlanOptionData& option = data.randomSegmentPlanOptions[i];
            run->randomSegmentPlanOptions.push_back(
                {MakePlan(option.segmentPlan, Join(Join(Join(at, "randomSegmentPlanOptions"), i), "segmentPlan")),
                 option.weight});
        }
        for (std::size_t i = 0; i < data.plansAtTheEnd.size(); ++i)
            run->plansAtTheEnd.push_back(MakePlan(data.plansAtTheEnd[i], Join(Join(at, "plansAtTheEnd"), i)));
    }
}

// Resolves only the names that the selection method uses, so an unknown name left in a field of
// another method is not reported. Runs within ResolveSequences, whose handler catches the
// Unresolved thrown from here.
std::shared_ptr<const SegmentPlan> LevelData::MakePlan(const SegmentPlanData& data, const std::string& at) const {
    auto plan = std::make_shared<SegmentPlan>();
    plan->selectionMethod = data.selectionMethod;
    // Joins file and path with a space, as in "levels/sequences.json /sequences/run/plans/2", so
    // that a plan can still be traced to its record after loading.
    plan->source = std::string(kSequencesFile) + " " + at;
    switch (data.selectionMethod) {
        case SegmentSelectionMethod::SegmentPrefab:
            plan->segmentPrefab = Template(data.segmentPrefab.name, Join(at, "segmentPrefab"));
            break;
        case SegmentSelectionMethod::RandomSegmentPrefab:
            for (std::size_t i = 0; i < data.randomSegmentPrefabOptions.size(); ++i) {
                const RandomSegmentPrefabOptionData& option = data.randomSegmentPrefabOptions[i];
                plan->randomSegmentPrefabOptions.push_back(
                    {Template(option.segmentPrefab.name, Join(Join(Join(at, "randomSegmentPrefabOptions"), i), "segmentPrefab")),
                     option.weight});
            }
            break;
        case SegmentSelectionMethod::SegmentSequence:
            // Stores the plain pointer while _sequences keeps the ownership. Sequences that refer
            // to one another through plans thus form no ring of shared pointers that would never
            // be freed.
            plan->segmentSequence = Sequence(data.segmentSequence.name, Join(at, "segmentSequence")).get();
            break;
        case SegmentSelectionMethod::RandomSegmentSequence:
            for (std::size_t i = 0; i < data.randomSegmentSequenceOptions.size(); ++i) {
                const RandomSegmentSequenceOptionData& option = data.randomSegmentSequenceOptions[i];
                plan->randomSegmentSequenceOptions.push_back(
                    {Sequence(option.segmentSequence.name,
                              Join(Join(Join(at, "randomSegmentSequenceOptions"), i), "segmentSequence"))
                         .get(),
                     option.weight});
            }
            break;
    }
    // The determiners are carried over whether or not their override flags are set; the flags
    // travel with the plan, and nothing is decided here.
    plan->overrideSegment = data.overrideSegment;
    plan->overrideWidth = data.overrideWidth;
    plan->widthDeterminer = data.widthDeterminer;
    plan->overrideLength = data.overrideLength;
    plan->lengthDeterminer = data.lengthDeterminer;
    return plan;
}

// The sequence returned may still be empty, since the second pass fills them in name order.
// Callers may keep its address but must not read its contents yet.
std::shared_ptr<const SegmentSequence> LevelData::Sequence(const std::string& name, const std::string& at) const {
    auto found = _sequences.find(name);
    if (found == _sequences.end())
        throw Unresolved{{std::string(kSequencesFile), at, "no segment sequence is named \"" + name + "\""}};
    return found->second;
}

// Returns its own argument once the template is known to exist, so the check can sit inside an
// assignment. The reference lasts only as long as the record that the name came from.
const std::string& LevelData::Template(const std::string& name, const std::string& at) const {
    if (!_templates.templates.contains(name))
        throw Unresolved{{std::string(kSequencesFile), at,
                          "no segment template in " + std::string(kSegmentsFile) + " is named \"" + name + "\""}};
    return name;
}

std::optional<DataError> LevelData::ResolveAssigners(const LevelAssignerLibrary& library) {
    // A lookup of its own instead of Sequence(), because a fault found here has to name the
    // assigners file, while Sequence() reports the sequences file.
    auto sequence = [this](const std::string& name, const std::string& at) -> const SegmentSequence* {
        auto found = _sequences.find(name);
        if (found == _sequences.end())
            throw Unresolved{{std::string(kAssignersFile), at, "no segment sequence is named \"" + name + "\""}};
        return found->second.get();
    };
    try {
        for (const auto& [name, data] : library.assigners) {
            const std::string at = Join("/assigners", name);
            if (data.kind == LevelAssignerKind::LoopingLevelAssigner) {
                auto looping = std::make_unique<LoopingLevelAssigner>(name);
                for (std::size_t i = 0; i < data.tutorialSegmentSequences.size(); ++i)
                    looping->tutorialSegmentSequences.push_back(
                        sequence(data.tutorialSegmentSequences[i].name, Join(Join(at, "tutorialSegmentSequences"), i)));
                for (std::size_t i = 0; i < data.loopingSegmentSequences.size(); ++i)
                    looping->loopingSegmentSequences.push_back(
                        sequence(data.loopingSegmentSequences[i].name, Join(Join(at, "loopingSegmentSequences"), i)));
                // Stored only after all its names have resolved, so a fault part of the way
                // through leaves no half-filled assigner in the map.
                _assigners[name] = std::move(looping);
                continue;
            }
            // Reached by every kind other than LoopingLevelAssigner, which has already continued
            // with the next record.
            auto tiered = std::make_unique<TieredLevelAssigner>(name);
            for (std::size_t i = 0; i < data.segmentSequencesMatches.size(); ++i) {
                const SegmentSequenceLevelNumberMatchData& tierData = data.segmentSequencesMatches[i];
                const std::string tierAt = Join(Join(at, "segmentSequencesMatches"), i);
                SegmentSequenceLevelNumberMatch tier;
                tier.levelNumber = tierData.levelNumber;
                tier.selectionMethod = tierData.selectionMethod;
                // A random tier's segmentSequence is not looked up. The loop below has no such
                // condition, so options left in a static tier must still name existing sequences,
                // or the load fails.
                if (tierData.selectionMethod == SegmentSequenceSelectionMethod::Static)
                    tier.segmentSequence = sequence(tierData.segmentSequence.name, Join(tierAt, "segmentSequence"));
                for (std::size_t j = 0; j < tierData.randomSegmentSequenceOptions.size(); ++j) {
                    const RandomSegmentSequenceOptionData& option = tierData.randomSegmentSequenceOptions[j];
                    tier.randomSegmentSequenceOptions.push_back(
                        {sequence(option.segmentSequence.name,
                                  Join(Join(Join(tierAt, "randomSegmentSequenceOptions"), j), "segmentSequence")),
                         option.weight});
                }
                // Tiers keep the order of the file; they are not sorted by levelNumber here.
                tiered->segmentSequencesMatches.push_back(std::move(tier));
            }
            _assigners[name] = std::move(tiered);
        }
    } catch (const Unresolved& fault) {
        // Assigners stored before the fault remain in the map, so a caller has to go by the
        // returned error and not by what FindAssigner still finds.
        return fault.error;
    }
    return std::nullopt;
}
