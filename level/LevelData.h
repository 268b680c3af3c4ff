#pragma once
// The level designer data, loaded and checked: the segment templates
// (levels/segments.json), the segment sequences (levels/sequences.json) and
// the level assigners (levels/assigners.json), with every name resolved to
// the object it names. Settings and override profiles refer to assigners
// and sequences by name; FindAssigner and FindSequence give the objects.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/LevelAssigner.h"
#include "level/SegmentSequence.h"
#include "level/SegmentTemplateData.h"
#include "platform/data/Data.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

class TemplateLibrary;
struct LevelAssignerLibrary;
struct SegmentPlanData;
struct SegmentSequenceData;
struct SegmentSequenceLibrary;

class LevelData {
public:
    LevelData() = default;
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

    // Loads the three files of `data`; the first fault stops the load.
    std::optional<DataError> Load(const DataFolder& data);

    // Null for an unknown name. Valid as long as this data.
    const LevelAssigner* FindAssigner(std::string_view name) const;
    const SegmentSequence* FindSequence(std::string_view name) const;

    // Registers each segment template under its name. The copies borrow
    // this data's size rules and materials: it must outlive every copy.
    void RegisterTemplates(TemplateLibrary& templates) const;

private:
    struct BuiltElement {
        const SegmentElementData* data;
        MeshPtr mesh;
        Material material;
    };

    void BuildLooks();
    std::optional<DataError> ResolveSequences(const SegmentSequenceLibrary& library);
    std::optional<DataError> ResolveAssigners(const LevelAssignerLibrary& library);
    std::shared_ptr<const SegmentPlan> MakePlan(const SegmentPlanData& data, const std::string& at) const;
    std::shared_ptr<const SegmentSequence> Sequence(const std::string& name, const std::string& at) const;
    void FillSequence(SegmentSequence& sequence, const SegmentSequenceData& data, const std::string& at) const;
    const std::string& Template(const std::string& name, const std::string& at) const;

    SegmentTemplateLibrary _templates;
    std::map<std::string, std::vector<BuiltElement>, std::less<>> _elements;  // by template
    std::map<std::string, std::shared_ptr<SegmentSequence>, std::less<>> _sequences;
    std::map<std::string, std::unique_ptr<LevelAssigner>, std::less<>> _assigners;
};
