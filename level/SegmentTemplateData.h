#pragma once
// Segment templates as designer data (levels/segments.json): each template
// is a Segment with its three size rules, an optional custom end, and
// elements, each a procedural shape with a look and the settings of the
// aligner that fits it into the segment. LevelData registers every template
// with the engine under its name.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "level/FloatValueDeterminer.h"
#include "level/SegmentElementAligner.h"
#include "platform/data/Data.h"

struct Vector3Data {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

struct ColorData {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

enum class ElementShape : std::int32_t { Box, Cylinder, Sphere };
// Painted textures whose tiling an aligner may scale with the size.
enum class ElementTexture : std::int32_t { None, Checker, Coins };

// The aligner's settings, by the aligner's own field names.
struct AlignerData {
    SegmentElementAligner::SizeDeterminationMethod widthDeterminationMethod{};
    float staticWidth = 1.0f;
    std::vector<float> randomWidthRange{1.0f, 3.0f};  // [min, max]
    float staticWidthRatio = 1.0f;
    std::vector<float> randomWidthRatioRange{0.5f, 1.0f};
    SegmentElementAligner::SizeDeterminationMethod lengthDeterminationMethod{};
    float staticLength = 1.0f;
    std::vector<float> randomLengthRange{1.0f, 3.0f};
    float staticLengthRatio = 1.0f;
    std::vector<float> randomLengthRatioRange{0.5f, 1.0f};
    SegmentElementAligner::SizeDeterminationMethod heightDeterminationMethod{};
    float staticHeight = 1.0f;
    std::vector<float> randomHeightRange{1.0f, 3.0f};
    float staticHeightRatio = 0.0f;
    std::vector<float> randomHeightRatioRange{0.5f, 1.0f};
    SegmentElementAligner::PositionDeterminationMethod xDeterminationMethod{};
    float staticXRatio = 0.5f;
    std::vector<float> randomXRatioRange{0.0f, 1.0f};
    float staticX = 0.0f;
    SegmentElementAligner::PositionDeterminationMethod zDeterminationMethod{};
    float staticZRatio = 1.0f;
    std::vector<float> randomZRatioRange{0.0f, 1.0f};
    float staticZ = 0.0f;
    SegmentElementAligner::PositionDeterminationMethod yDeterminationMethod =
        SegmentElementAligner::PositionDeterminationMethod::Static;
    float staticYRatio = 1.0f;
    std::vector<float> randomYRatioRange{0.0f, 1.0f};
    float staticY = 0.0f;
    bool scaleTransform = false;
    float widthScaleFactor = 1.0f;
    float lengthScaleFactor = 1.0f;
    float heightScaleFactor = 1.0f;
    bool scaleTexture = false;
    float textureWidthScaleFactor = 0.2f;   // the element renderer's ScalingRenderer factors
    float textureLengthScaleFactor = 0.2f;
};

struct SegmentElementData {
    std::string name;
    ElementShape shape = ElementShape::Box;
    ColorData color;
    ElementTexture texture = ElementTexture::None;
    Vector3Data eulerAngles;  // degrees; the aligner places and scales, the turn stays
    bool castsShadow = true;
    AlignerData aligner;
};

struct SegmentTemplateData {
    FloatValueDeterminer widthDeterminer;
    FloatValueDeterminer lengthDeterminer;
    FloatValueDeterminer heightDeterminer;
    bool hasCustomEnd = false;
    Vector3Data customEndPosition;     // in the segment's frame
    Vector3Data customEndEulerAngles;  // degrees
    std::vector<SegmentElementData> elements;
};

// levels/segments.json
struct SegmentTemplateLibrary {
    std::map<std::string, SegmentTemplateData> templates;
};

std::span<const EnumName<SegmentElementAligner::SizeDeterminationMethod>> EnumNamesOf(
    TypeTag<SegmentElementAligner::SizeDeterminationMethod>);
std::span<const EnumName<SegmentElementAligner::PositionDeterminationMethod>> EnumNamesOf(
    TypeTag<SegmentElementAligner::PositionDeterminationMethod>);
std::span<const EnumName<ElementShape>> EnumNamesOf(TypeTag<ElementShape>);
std::span<const EnumName<ElementTexture>> EnumNamesOf(TypeTag<ElementTexture>);
const FieldList<Vector3Data>& FieldsOf(TypeTag<Vector3Data>);
const FieldList<ColorData>& FieldsOf(TypeTag<ColorData>);
const FieldList<AlignerData>& FieldsOf(TypeTag<AlignerData>);
const FieldList<SegmentElementData>& FieldsOf(TypeTag<SegmentElementData>);
const FieldList<SegmentTemplateData>& FieldsOf(TypeTag<SegmentTemplateData>);
const FieldList<SegmentTemplateLibrary>& FieldsOf(TypeTag<SegmentTemplateLibrary>);

// Faults the field lists cannot see: ranges that are not [min, max] pairs,
// and a range that a size or position method draws from written high to low.
std::optional<DataError> CheckLevelRecords(const SegmentTemplateLibrary& library, std::string_view fileName);
