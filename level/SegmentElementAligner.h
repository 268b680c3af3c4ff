#pragma once
// Sizes and places its own object, an element of a segment, inside the
// segment's box: each size from a fixed value, a fraction of the segment's,
// or a random range; each position from a fraction of the room left (0 =
// flush with the start, left or floor; 1 = flush with the end, right or top)
// or a fixed local value. The element's pivot is its centre and its mesh is
// one unit each way. Optionally scales the element and retiles the textures
// of its renderers to match.
#include <cstdint>
#include <optional>
#include <vector>

#include "level/FloatRange.h"
#include "level/SegmentObserver.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"

class MeshRenderer;

class SegmentElementAligner : public SegmentObserver {
public:
    enum class SizeDeterminationMethod : std::int32_t { Static = 0, StaticRatio = 1, RandomRange = 2, RandomRangeRatio = 3 };
    enum class PositionDeterminationMethod : std::int32_t { StaticRatio = 0, RandomRangeRatio = 1, Static = 2 };

    // A renderer whose texture tiling follows the element's size.
    struct ScalingRenderer {
        MeshRenderer* renderer = nullptr;  // on the element or below; lives as long as the element
        float widthScaleFactor = 0.2f;     // tiles per unit of scaled width
        float heightScaleFactor = 0.2f;    // tiles per unit of scaled length
        const Material* originalMaterial = nullptr;  // designer data, outlives the renderer
        std::optional<Material> scaledMaterial;      // the copy made at the last UpdateSize

        // Gives the renderer its own copy of the original material, tiled
        // (widthScaleFactor * width, heightScaleFactor * length). Nothing
        // without a renderer or an original material.
        void UpdateSize(float width, float length);
        // Gives a renderer without a shared material the original one back.
        void ResetRenderer();
    };

    SizeDeterminationMethod widthDeterminationMethod = SizeDeterminationMethod::Static;
    float staticWidth = 1.0f;
    FloatRange randomWidthRange{1.0f, 3.0f};
    float staticWidthRatio = 1.0f;
    math::Vec2 randomWidthRatioRange{0.5f, 1.0f};  // x = low, y = high
    SizeDeterminationMethod lengthDeterminationMethod = SizeDeterminationMethod::Static;
    float staticLength = 1.0f;
    FloatRange randomLengthRange{1.0f, 3.0f};
    float staticLengthRatio = 1.0f;
    math::Vec2 randomLengthRatioRange{0.5f, 1.0f};
    SizeDeterminationMethod heightDeterminationMethod = SizeDeterminationMethod::Static;
    float staticHeight = 1.0f;
    FloatRange randomHeightRange{1.0f, 3.0f};
    float staticHeightRatio = 0.0f;
    math::Vec2 randomHeightRatioRange{0.5f, 1.0f};
    PositionDeterminationMethod xDeterminationMethod = PositionDeterminationMethod::StaticRatio;
    float staticXRatio = 0.5f;
    math::Vec2 randomXRatioRange{0.0f, 1.0f};
    float staticX = 0.0f;
    PositionDeterminationMethod zDeterminationMethod = PositionDeterminationMethod::StaticRatio;
    float staticZRatio = 1.0f;
    math::Vec2 randomZRatioRange{0.0f, 1.0f};
    float staticZ = 0.0f;
    PositionDeterminationMethod yDeterminationMethod = PositionDeterminationMethod::Static;
    float staticYRatio = 1.0f;
    math::Vec2 randomYRatioRange{0.0f, 1.0f};
    float staticY = 0.0f;
    bool scaleTransform = false;
    float widthScaleFactor = 1.0f;
    float lengthScaleFactor = 1.0f;
    float heightScaleFactor = 1.0f;
    bool scaleTexture = false;
    std::vector<ScalingRenderer> rendererScalers;

    // Random draws in this order, each only where its method is random:
    // width, length, height, x ratio, z ratio, y ratio. A method value outside
    // its enumeration throws LevelDataError.
    void SegmentSetUpCompleted(Segment& segment) override;

    // Places the element as in a typical copy of its segment, with the
    // generator seeded 0 and restored afterwards (also when it throws). Without
    // a segment above: width 5, length 10, height 1.
    void PreviewAlignment();
    // Designer shortcuts: change the settings, then preview.
    void MakeFullScale();
    void MakeRandomlyPlacedAtTheEnd();

private:
    void UpdateTransform(float segmentWidth, float segmentLength, float segmentHeight);
};
