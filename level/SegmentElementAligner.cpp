/*
 * Turns the designer's size and position settings into a local position and, when asked for, a
 * local scale and texture tiling. Set-up and preview both end in UpdateTransform, which settles
 * the three sizes first because the positions depend on the room those sizes leave. Random ratios
 * are drawn from the engine's generator, so the order of the calls is part of the result. The two
 * shortcuts only rewrite settings and then run the preview.
 */
#include "level/SegmentElementAligner.h"

#include <algorithm>
#include <string>

#include "level/LevelDataError.h"
#include "level/RandomStateGuard.h"
#include "level/Segment.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"

namespace {

using SizeMethod = SegmentElementAligner::SizeDeterminationMethod;
using PositionMethod = SegmentElementAligner::PositionDeterminationMethod;

// One axis's size settings, gathered so that width, length and height share DetermineSize.
// UpdateTransform fills it by position, and two members are plain floats, so swapping them would
// still compile.
struct SizeRule {
    SizeMethod method;
    float staticValue;
    FloatRange range;
    float staticRatio;
    math::Vec2 ratioRange;
};

// An enumeration with a fixed underlying type can hold any 32-bit value, so a switch over it can
// match no case. Being noreturn lets callers end without returning a value.
[[noreturn]] void OutOfRange(const Object& element, const char* field, std::int32_t value) {
    throw LevelDataError("aligner on \"" + element.name() + "\": " + field + " " + std::to_string(value) +
                         " is outside its enumeration");
}

float DrawBetween(math::Vec2 range) { return Engine::Current().random().Range(range.x, range.y); }

// Size ratios are not clamped as position ratios are: a ratio of 0.5 in a segment 6 wide gives 3,
// and 1.5 gives 9, wider than the segment.
float DetermineSize(const SizeRule& rule, float segmentSize, const Object& element, const char* field) {
    switch (rule.method) {
        case SizeMethod::Static: return rule.staticValue;
        case SizeMethod::StaticRatio: return rule.staticRatio * segmentSize;
        case SizeMethod::RandomRange: return rule.range.RandomValue();
        case SizeMethod::RandomRangeRatio: return DrawBetween(rule.ratioRange) * segmentSize;
    }
    OutOfRange(element, field, static_cast<std::int32_t>(rule.method));
}

// The position ratio clamped to 0..1, or nothing for Static.
std::optional<float> DetermineRatio(PositionMethod method, float staticRatio, math::Vec2 range, const Object& element,
                                    const char* field) {
    switch (method) {
        // Nothing tells UpdateTransform to keep the fixed local coordinate.
        case PositionMethod::Static: return std::nullopt;
        case PositionMethod::StaticRatio: return std::clamp(staticRatio, 0.0f, 1.0f);
        // The clamp follows the draw, so with a range of 0.5 to 1.5 every draw above 1 lands
        // exactly on 1.
        case PositionMethod::RandomRangeRatio: return std::clamp(DrawBetween(range), 0.0f, 1.0f);
    }
    OutOfRange(element, field, static_cast<std::int32_t>(method));
}

}  // namespace

void SegmentElementAligner::SegmentSetUpCompleted(Segment& segment) {
    UpdateTransform(segment.width, segment.length, segment.height);
}

void SegmentElementAligner::UpdateTransform(float segmentWidth, float segmentLength, float segmentHeight) {
    const Object& element = object();
    // All three sizes are determined even when scaleTransform is off: the ratio positions need
    // them, and skipping one would shift the later draws.
    const float w = DetermineSize({widthDeterminationMethod, staticWidth, randomWidthRange, staticWidthRatio,
                                   randomWidthRatioRange},
                                  segmentWidth, element, "widthDeterminationMethod");
    const float l = DetermineSize({lengthDeterminationMethod, staticLength, randomLengthRange, staticLengthRatio,
                                   randomLengthRatioRange},
                                  segmentLength, element, "lengthDeterminationMethod");
    const float h = DetermineSize({heightDeterminationMethod, staticHeight, randomHeightRange, staticHeightRatio,
                                   randomHeightRatioRange},
                                  segmentHeight, element, "heightDeterminationMethod");

    // Local x is measured from the segment's middle, so the ratio runs from -half to +half. With a
    // segment 5 wide and w = 1, half is 2: ratio 0 gives -2, 0.5 gives 0 and 1 gives 2.
    float x = staticX;
    if (auto r = DetermineRatio(xDeterminationMethod, staticXRatio, randomXRatioRange, element, "xDeterminationMethod")) {
        const float half = (segmentWidth - w) * 0.5f;
        x = 2.0f * half * *r - half;
    }
    // Local z is measured from the segment's start, and half the element's length is added because
    // the pivot is its centre. With length 10 and l = 2, ratio 0 gives 1 and ratio 1 gives 9.
    float z = staticZ;
    if (auto r = DetermineRatio(zDeterminationMethod, staticZRatio, randomZRatioRange, element, "zDeterminationMethod"))
        z = l * 0.5f + (segmentLength - l) * *r;
    // Same formula as z, measured from the floor. It comes after z to keep the documented order of
    // draws.
    float y = staticY;
    if (auto r = DetermineRatio(yDeterminationMethod, staticYRatio, randomYRatioRange, element, "yDeterminationMethod"))
        y = h * 0.5f + (segmentHeight - h) * *r;
    transform().SetLocalPosition({x, y, z});

    // The factors change the scale only; the position above was worked out from the sizes without
    // them.
    if (scaleTransform) {
        const float scaledWidth = w * widthScaleFactor;
        const float scaledLength = l * lengthScaleFactor;
        transform().SetLocalScale({scaledWidth, h * heightScaleFactor, scaledLength});
        if (scaleTexture) {
            for (ScalingRenderer& scaler : rendererScalers) scaler.UpdateSize(scaledWidth, scaledLength);
            return;
        }
    }
    // Reached when either the scale or the texture switch is off.
    for (ScalingRenderer& scaler : rendererScalers) scaler.ResetRenderer();
}

void SegmentElementAligner::PreviewAlignment() {
    Random& random = engine().random();
    // The guard has to exist before Seed, which overwrites the state it is there to bring back.
    RandomStateGuard guard(random);
    random.Seed(0);
    const Segment* segment = object().GetComponentInParent<Segment>();
    if (segment == nullptr) {
        UpdateTransform(5.0f, 10.0f, 1.0f);
        return;
    }
    // All three rules are tested before the first is used, so a segment lacking one throws before
    // anything is drawn or moved.
    if (!segment->widthDeterminer || !segment->lengthDeterminer || !segment->heightDeterminer)
        throw LevelDataError("segment \"" + segment->object().name() + "\" lacks a size rule");
    const float segmentWidth = segment->widthDeterminer->DetermineValue();
    const float segmentLength = segment->lengthDeterminer->DetermineValue();
    const float segmentHeight = segment->heightDeterminer->DetermineValue();
    UpdateTransform(segmentWidth, segmentLength, segmentHeight);
}

// Fills the segment's width and length and leaves the height settings alone. With no room left
// over, every x ratio gives 0 and every z ratio gives half the length.
void SegmentElementAligner::MakeFullScale() {
    widthDeterminationMethod = SizeDeterminationMethod::StaticRatio;
    staticWidthRatio = 1.0f;
    lengthDeterminationMethod = SizeDeterminationMethod::StaticRatio;
    staticLengthRatio = 1.0f;
    PreviewAlignment();
}

// Spreads x over the free width and sets the far side flush with the segment's end. The x shown is
// the draw for seed 0, not the one a level will get.
void SegmentElementAligner::MakeRandomlyPlacedAtTheEnd() {
    xDeterminationMethod = PositionDeterminationMethod::RandomRangeRatio;
    randomXRatioRange = {0.0f, 1.0f};
    zDeterminationMethod = PositionDeterminationMethod::StaticRatio;
    staticZRatio = 1.0f;
    PreviewAlignment();
}

void SegmentElementAligner::ScalingRenderer::UpdateSize(float width, float length) {
    if (renderer == nullptr || originalMaterial == nullptr) return;
    // Works on a copy, so the designer's material keeps its own tiling and repeated calls do not
    // build on each other. With both factors at 0.2, a 5 by 10 element gets a tiling of {1, 2}.
    Material scaled = *originalMaterial;
    scaled.textureTiling = {widthScaleFactor * width, heightScaleFactor * length};
    scaledMaterial = scaled;
    renderer->SetMaterial(scaled);
}

void SegmentElementAligner::ScalingRenderer::ResetRenderer() {
    if (renderer != nullptr && renderer->sharedMaterial() == nullptr && originalMaterial != nullptr)
        renderer->SetSharedMaterial(*originalMaterial);
}
