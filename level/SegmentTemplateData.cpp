#include "level/SegmentTemplateData.h"

namespace {

using SizeMethod = SegmentElementAligner::SizeDeterminationMethod;
using PositionMethod = SegmentElementAligner::PositionDeterminationMethod;

}  // namespace

std::span<const EnumName<SizeMethod>> EnumNamesOf(TypeTag<SizeMethod>) {
    static constexpr EnumName<SizeMethod> names[] = {
        {"Static", SizeMethod::Static},
        {"StaticRatio", SizeMethod::StaticRatio},
        {"RandomRange", SizeMethod::RandomRange},
        {"RandomRangeRatio", SizeMethod::RandomRangeRatio},
    };
    return names;
}

// Positions share the words Static, StaticRatio and RandomRangeRatio with sizes but have no
// RandomRange, and they map to a different enum, so the two tables stay apart.
std::span<const EnumName<PositionMethod>> EnumNamesOf(TypeTag<PositionMethod>) {
    static constexpr EnumName<PositionMethod> names[] = {
        {"StaticRatio", PositionMethod::StaticRatio},
        {"RandomRangeRatio", PositionMethod::RandomRangeRatio},
        {"Static", PositionMethod::Static},
    };
    return names;
}

std::span<const EnumName<ElementShape>> EnumNamesOf(TypeTag<ElementShape>) {
    static constexpr EnumName<ElementShape> names[] = {
        {"Box", ElementShape::Box}, {"Cylinder", ElementShape::Cylinder}, {"Sphere", ElementShape::Sphere}};
    return names;
}

std::span<const EnumName<ElementTexture>> EnumNamesOf(TypeTag<ElementTexture>) {
    static constexpr EnumName<ElementTexture> names[] = {
        {"None", ElementTexture::None}, {"Checker", ElementTexture::Checker}, {"Coins", ElementTexture::Coins}};
    return names;
}

const FieldList<Vector3Data>& FieldsOf(TypeTag<Vector3Data>) {
    static const FieldList<Vector3Data> fields{
        Optional("x", &Vector3Data::x),
        Optional("y", &Vector3Data::y),
        Optional("z", &Vector3Data::z),
    };
    return fields;
}

// Red, green and blue have to be given together; were one optional, its default of 1 would
// silently brighten the colour. Alpha may be left out and stays 1.
const FieldList<ColorData>& FieldsOf(TypeTag<ColorData>) {
    static const FieldList<ColorData> fields{
        Required("r", &ColorData::r, InRange{0, 1}),
        Required("g", &ColorData::g, InRange{0, 1}),
        Required("b", &ColorData::b, InRange{0, 1}),
        Optional("a", &ColorData::a, InRange{0, 1}),
    };
    return fields;
}

// The single ratios are held to 0..1, while static sizes and scale factors are not bounded here.
// The ratio arrays carry no InRange either; their length is tested in CheckLevelRecords. When no
// method is named, y starts as Static with staticY 0, whereas x and z start from the enumerator
// whose value is zero.
const FieldList<AlignerData>& FieldsOf(TypeTag<AlignerData>) {
    static const FieldList<AlignerData> fields{
        Optional("widthDeterminationMethod", &AlignerData::widthDeterminationMethod),
        Optional("staticWidth", &AlignerData::staticWidth),
        Optional("randomWidthRange", &AlignerData::randomWidthRange),
        Optional("staticWidthRatio", &AlignerData::staticWidthRatio, InRange{0, 1}),
        Optional("randomWidthRatioRange", &AlignerData::randomWidthRatioRange),
        Optional("lengthDeterminationMethod", &AlignerData::lengthDeterminationMethod),
        Optional("staticLength", &AlignerData::staticLength),
        Optional("randomLengthRange", &AlignerData::randomLengthRange),
        Optional("staticLengthRatio", &AlignerData::staticLengthRatio, InRange{0, 1}),
        Optional("randomLengthRatioRange", &AlignerData::randomLengthRatioRange),
        Optional("heightDeterminationMethod", &AlignerData::heightDeterminationMethod),
        Optional("staticHeight", &AlignerData::staticHeight),
        Optional("randomHeightRange", &AlignerData::randomHeightRange),
        Optional("staticHeightRatio", &AlignerData::staticHeightRatio, InRange{0, 1}),
        Optional("randomHeightRatioRange", &AlignerData::randomHeightRatioRange),
        Optional("xDeterminationMethod", &AlignerData::xDeterminationMethod),
        Optional("staticXRatio", &AlignerData::staticXRatio, InRange{0, 1}),
        Optional("randomXRatioRange", &AlignerData::randomXRatioRange),
        Optional("staticX", &AlignerData::staticX),
        Optional("zDeterminationMethod", &AlignerData::zDeterminationMethod),
        Optional("staticZRatio", &AlignerData::staticZRatio, InRange{0, 1}),
        Optional("randomZRatioRange", &AlignerData::randomZRatioRange),
        Optional("staticZ", &AlignerData::staticZ),
        Optional("yDeterminationMethod", &AlignerData::yDeterminationMethod),
        Optional("staticYRatio", &AlignerData::staticYRatio, InRange{0, 1}),
        Optional("randomYRatioRange", &AlignerData::randomYRatioRange),
        Optional("staticY", &AlignerData::staticY),
        Optional("scaleTransform", &AlignerData::scaleTransform),
        Optional("widthScaleFactor", &AlignerData::widthScaleFactor),
        Optional("lengthScaleFactor", &AlignerData::lengthScaleFactor),
        Optional("heightScaleFactor", &AlignerData::heightScaleFactor),
        Optional("scaleTexture", &AlignerData::scaleTexture),
        Optional("textureWidthScaleFactor", &AlignerData::textureWidthScaleFactor),
        Optional("textureLengthScaleFactor", &AlignerData::textureLengthScaleFactor),
    };
    return fields;
}

// Only the name is needed; an element that gives nothing else is a white, untextured box that
// casts a shadow.
const FieldList<SegmentElementData>& FieldsOf(TypeTag<SegmentElementData>) {
    static const FieldList<SegmentElementData> fields{
        Required("name", &SegmentElementData::name),
        Optional("shape", &SegmentElementData::shape),
        Optional("color", &SegmentElementData::color),
        Optional("texture", &SegmentElementData::texture),
        Optional("eulerAngles", &SegmentElementData::eulerAngles),
        Optional("castsShadow", &SegmentElementData::castsShadow),
        Optional("aligner", &SegmentElementData::aligner),
    };
    return fields;
}

// hasCustomEnd is a key of its own, so giving customEndPosition or customEndEulerAngles alone
// leaves it false. A template without elements gives CheckLevelRecords nothing to test.
const FieldList<SegmentTemplateData>& FieldsOf(TypeTag<SegmentTemplateData>) {
    static const FieldList<SegmentTemplateData> fields{
        Optional("widthDeterminer", &SegmentTemplateData::widthDeterminer),
        Optional("lengthDeterminer", &SegmentTemplateData::lengthDeterminer),
        Optional("heightDeterminer", &SegmentTemplateData::heightDeterminer),
        Optional("hasCustomEnd", &SegmentTemplateData::hasCustomEnd),
        Optional("customEndPosition", &SegmentTemplateData::customEndPosition),
        Optional("customEndEulerAngles", &SegmentTemplateData::customEndEulerAngles),
        Optional("elements", &SegmentTemplateData::elements),
    };
    return fields;
}

const FieldList<SegmentTemplateLibrary>& FieldsOf(TypeTag<SegmentTemplateLibrary>) {
    static const FieldList<SegmentTemplateLibrary> fields{
        Required("templates", &SegmentTemplateLibrary::templates, Declares{"segment-templates"}),
    };
    return fields;
}

namespace {

struct AlignerRange {
    const char* key;
    const std::vector<float>* range;
    bool drawn;  // the element's method draws from it
};

// The faults of one element's ranges: each must hold two numbers, and the
// one its method draws from must run from low to high.
std::optional<std::pair<const char*, const char*>> AlignerFault(const AlignerData& a) {
    const AlignerRange ranges[] = {
        {"randomWidthRange", &a.randomWidthRange, a.widthDeterminationMethod == SizeMethod::RandomRange},
        {"randomWidthRatioRange", &a.randomWidthRatioRange, a.widthDeterminationMethod == SizeMethod::RandomRangeRatio},
        {"randomLengthRange", &a.randomLengthRange, a.lengthDeterminationMethod == SizeMethod::RandomRange},
        {"randomLengthRatioRange", &a.randomLengthRatioRange,
         a.lengthDeterminationMethod == SizeMethod::RandomRangeRatio},
        {"randomHeightRange", &a.randomHeightRange, a.heightDeterminationMethod == SizeMethod::RandomRange},
        {"randomHeightRatioRange", &a.randomHeightRatioRange,
         a.heightDeterminationMethod == SizeMethod::RandomRangeRatio},
        {"randomXRatioRange", &a.randomXRatioRange, a.xDeterminationMethod == PositionMethod::RandomRangeRatio},
        {"randomZRatioRange", &a.randomZRatioRange, a.zDeterminationMethod == PositionMethod::RandomRangeRatio},
        {"randomYRatioRange", &a.randomYRatioRange, a.yDeterminationMethod == PositionMethod::RandomRangeRatio},
    };
    for (const AlignerRange& r : ranges) {
        if (r.range->size() != 2) return std::pair{r.key, "expected two numbers, [low, high]"};
        if (r.drawn && r.range->at(0) > r.range->at(1))
            return std::pair{r.key, "expected [low, high], found high first"};
    }
    return std::nullopt;
}

}  // namespace

std::optional<DataError> CheckLevelRecords(const SegmentTemplateLibrary& library, std::string_view fileName) {
    for (const auto& [name, segment] : library.templates) {
        std::string at = "/templates";
        JsonPath::AppendToken(at, name);
        const std::pair<const char*, const FloatValueDeterminer*> determiners[] = {
            {"widthDeterminer", &segment.widthDeterminer},
            {"lengthDeterminer", &segment.lengthDeterminer},
            {"heightDeterminer", &segment.heightDeterminer},
        };
        for (const auto& [key, determiner] : determiners) {
            if (const char* reversed = ReversedRangeKey(*determiner))
                return DataError{std::string(fileName), at + "/" + key + "/" + reversed, kReversedRangeFault};
        }
        for (std::size_t i = 0; i < segment.elements.size(); ++i) {
            if (auto fault = AlignerFault(segment.elements[i].aligner))
                return DataError{std::string(fileName),
                                 at + "/elements/" + std::to_string(i) + "/aligner/" + fault->first, fault->second};
        }
    }
    return std::nullopt;
}
