/*
 * Tests how elements are sized and placed inside a segment, and where a segment ends. A rig builds
 * a segment with fixed sizes and one child element; setting the segment up makes the aligner work
 * out the element's size first and its position from that. Positions are local to the segment,
 * whose middle is x = 0 and whose start is z = 0, and they refer to the element's centre. The
 * later tests cover texture scaling, previews that run without a set-up, and the order in which
 * observers are told.
 */
#include <gtest/gtest.h>

#include "level/LevelDataError.h"
#include "level/Segment.h"
#include "level/SegmentElementAligner.h"
#include "level/SerializedTransformExtention.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"

namespace {

using Size = SegmentElementAligner::SizeDeterminationMethod;
using Position = SegmentElementAligner::PositionDeterminationMethod;

// Sets only the static value and relies on the determiner's default method to return it.
FloatValueDeterminer FixedRule(float value) {
    FloatValueDeterminer rule;
    rule.staticValue = value;
    return rule;
}

// Only the two pointers are filled in, and either may be null. The scaled material stays empty
// until a size update makes one.
SegmentElementAligner::ScalingRenderer Scaler(MeshRenderer* renderer, const Material* original) {
    SegmentElementAligner::ScalingRenderer scaler;
    scaler.renderer = renderer;
    scaler.originalMaterial = original;
    return scaler;
}

// A segment of a fixed size with one element carrying an aligner.
struct SegmentRig {
    SegmentRig(float width, float length, float height)
        : widthRule(FixedRule(width)), lengthRule(FixedRule(length)), heightRule(FixedRule(height)) {
        Object& root = headless.scene().Create("Segment");
        segment = &root.AddComponent<Segment>();
        // The segment points at rules that live in the rig, so the rig has to outlast each use of
        // the segment.
        segment->widthDeterminer = &widthRule;
        segment->lengthDeterminer = &lengthRule;
        segment->heightDeterminer = &heightRule;
        element = &headless.scene().Create("Element", &root.transform());
        aligner = &element->AddComponent<SegmentElementAligner>();
    }
    math::Vec3 Place() {
        // SetUp aligns the element anew, so a test can change a field and call Place again to see
        // its effect.
        segment->SetUp();
        return element->transform().localPosition();
    }

    HeadlessEngine headless;
    FloatValueDeterminer widthRule, lengthRule, heightRule;
    Segment* segment = nullptr;
    Object* element = nullptr;
    SegmentElementAligner* aligner = nullptr;
};

}  // namespace

TEST(SegmentElementAligner, TheAcrossRatioSlidesTheElementFromFlushLeftToFlushRight) {
    struct Case {
        float segmentWidth, elementWidth, ratio, x;
    };
    // The element can move by the difference of the widths: 6 - 2 = 4, and x = (ratio - 0.5) * 4
    // gives -2 at ratio 0 and 2 at ratio 1. For the wider element the difference is -2, so ratio 0
    // gives 1. Its left edge is then at 1 - 3 = -2, which is the segment's left edge.
    const Case cases[] = {
        {6, 2, 0.5f, 0},  {6, 2, 0, -2},  {6, 2, 1, 2}, {6, 2, 1.7f, 2},  // clamped
        {4, 6, 0.5f, 0},  {4, 6, 0, 1},                                  // wider than its segment
    };
    for (const Case& c : cases) {
        SegmentRig rig(c.segmentWidth, 10, 1);
        rig.aligner->staticWidth = c.elementWidth;
        rig.aligner->staticXRatio = c.ratio;
        EXPECT_FLOAT_EQ(rig.Place().x, c.x) << c.segmentWidth << " " << c.elementWidth << " " << c.ratio;
    }
}

TEST(SegmentElementAligner, TheAlongRatioPutsTheFrontEdgeOnTheEndByDefault) {
    SegmentRig rig(5, 20, 1);
    rig.aligner->staticLength = 4;
    // The centre lies half a length before the end: 20 - 4 / 2 = 18. At ratio 0 the back edge is
    // on the start, so the centre is at 2.
    EXPECT_FLOAT_EQ(rig.Place().z, 18.0f);
    rig.aligner->staticZRatio = 0;
    EXPECT_FLOAT_EQ(rig.Place().z, 2.0f);
}

TEST(SegmentElementAligner, HeightStaysAtStaticZeroUnlessTheDesignerChangesIt) {
    SegmentRig rig(5, 10, 8);
    rig.aligner->staticHeight = 2;
    // With the static method the element's height of 2 does not count, and y stays at 0.
    EXPECT_FLOAT_EQ(rig.Place().y, 0.0f);
    rig.aligner->yDeterminationMethod = Position::StaticRatio;  // against the top by default
    // The centre can go from 1, standing on the ground, to 8 - 1 = 7, touching the top. The
    // default ratio picks the upper end.
    EXPECT_FLOAT_EQ(rig.Place().y, 7.0f);
    rig.aligner->staticYRatio = 0;
    EXPECT_FLOAT_EQ(rig.Place().y, 1.0f);
}

TEST(SegmentElementAligner, SizesComeFromTheirMethodsAndScaleTheElement) {
    struct Case {
        Size method;
        float expectedWidth;  // segment 8 wide; static 1, ratio 0.25, random range (2, 2), ratio range (0.5, 0.5)
    };
    // The random ranges have equal ends, so the random methods give a known size. The ratio
    // methods multiply by the segment's width of 8: 0.25 gives 2 and 0.5 gives 4.
    const Case cases[] = {{Size::Static, 1}, {Size::StaticRatio, 2}, {Size::RandomRange, 2}, {Size::RandomRangeRatio, 4}};
    for (const Case& c : cases) {
        SegmentRig rig(8, 10, 1);
        SegmentElementAligner& aligner = *rig.aligner;
        aligner.widthDeterminationMethod = c.method;
        aligner.staticWidthRatio = 0.25f;
        aligner.randomWidthRange = {2, 2};
        aligner.randomWidthRatioRange = {0.5f, 0.5f};
        aligner.scaleTransform = true;
        aligner.widthScaleFactor = 2;
        aligner.heightScaleFactor = 3;
        rig.Place();
        // The scale is the size times its factor, so a width of 4 gives 8. Height and length keep
        // their static size of 1, and only the height has a factor, 3.
        EXPECT_FLOAT_EQ(rig.element->transform().localScale().x, c.expectedWidth * 2) << static_cast<int>(c.method);
        EXPECT_FLOAT_EQ(rig.element->transform().localScale().y, 3.0f);
        EXPECT_FLOAT_EQ(rig.element->transform().localScale().z, 1.0f);
    }
}

TEST(SegmentElementAligner, MakeFullScaleStretchesTheElementOverTheWholeSegment) {
    SegmentRig rig(6, 30, 1);
    rig.aligner->scaleTransform = true;
    // MakeFullScale covers width and length but leaves the height at 1. The centre of a 30 long
    // element then lies at z = 15.
    rig.aligner->MakeFullScale();
    rig.Place();
    EXPECT_EQ(rig.element->transform().localScale(), math::Vec3(6, 1, 30));
    EXPECT_EQ(rig.element->transform().localPosition(), math::Vec3(0, 0, 15));
}

TEST(SegmentElementAligner, AMethodOutsideItsEnumerationIsADataFault) {
    SegmentRig rig(6, 10, 1);
    rig.aligner->zDeterminationMethod = static_cast<Position>(9);
    EXPECT_THROW(rig.Place(), LevelDataError);
    // The first fault is repaired before the second is planted, so the second throw can only come
    // from the height method.
    rig.aligner->zDeterminationMethod = Position::Static;
    rig.aligner->heightDeterminationMethod = static_cast<Size>(-1);
    EXPECT_THROW(rig.Place(), LevelDataError);
}

TEST(ScalingRenderer, ScaledTexturesTileWithTheSizeAndResetToTheOriginal) {
    SegmentRig rig(5, 10, 1);
    MeshRenderer& renderer = rig.element->AddComponent<MeshRenderer>();
    Material original;
    original.color = {1, 0, 0, 1};
    SegmentElementAligner& aligner = *rig.aligner;
    aligner.rendererScalers.push_back(Scaler(&renderer, &original));
    aligner.scaleTransform = true;
    aligner.scaleTexture = true;
    aligner.MakeFullScale();
    rig.Place();
    // A null shared material shows that the renderer now has a material of its own. Tiling the
    // shared one would change it for whatever else uses it.
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    // The texture repeats once per 5 units: 5 / 5 = 1 across and 10 / 5 = 2 along.
    EXPECT_EQ(renderer.material().textureTiling, math::Vec2(1, 2));
    EXPECT_EQ(renderer.material().color, original.color);

    aligner.scaleTexture = false;
    rig.Place();
    // The same pointer is expected back, not an equal copy, so the renderer shares its material
    // again.
    EXPECT_EQ(renderer.sharedMaterial(), &original);
}

TEST(ScalingRenderer, WithoutARendererOrMaterialNothingHappens) {
    SegmentRig rig(5, 10, 1);
    MeshRenderer& renderer = rig.element->AddComponent<MeshRenderer>();
    // The scaler is called directly here, without the aligner, so its own handling of null
    // pointers is what gets tested.
    SegmentElementAligner::ScalingRenderer noMaterial = Scaler(&renderer, nullptr);
    noMaterial.UpdateSize(5, 10);
    noMaterial.ResetRenderer();
    EXPECT_FALSE(noMaterial.scaledMaterial.has_value());
    EXPECT_EQ(renderer.sharedMaterial(), nullptr);
    const Material original;
    SegmentElementAligner::ScalingRenderer noRenderer = Scaler(nullptr, &original);
    noRenderer.UpdateSize(5, 10);
    EXPECT_FALSE(noRenderer.scaledMaterial.has_value());
}

TEST(SegmentElementAligner, PreviewsRepeatAndLeaveTheGeneratorWhereItWas) {
    SegmentRig rig(6, 10, 1);
    rig.aligner->MakeRandomlyPlacedAtTheEnd();
    Random& random = rig.headless.engine().random();
    random.Seed(77);
    const RandomState before = random.state();
    rig.aligner->PreviewAlignment();
    const math::Vec3 first = rig.element->transform().localPosition();
    rig.aligner->PreviewAlignment();
    EXPECT_EQ(rig.element->transform().localPosition(), first);
    // A preview that moved the generator would change what a seeded level draws afterwards.
    EXPECT_EQ(random.state(), before);

    // This replaces the random x method with an invalid one, so the preview now ends in a throw.
    rig.aligner->xDeterminationMethod = static_cast<Position>(5);
    EXPECT_THROW(rig.aligner->PreviewAlignment(), LevelDataError);
    EXPECT_EQ(random.state(), before) << "restored on the fault too";
}

TEST(SegmentElementAligner, WithoutASegmentThePreviewUsesAFiveByTenBox) {
    HeadlessEngine headless;
    Object& element = headless.scene().Create("Loose");
    SegmentElementAligner& aligner = element.AddComponent<SegmentElementAligner>();
    // MakeFullScale aligns the element by itself, with no set-up call. The centre at z = 5 shows
    // the length of 10; the width does not show, because a full-width element is centred at x = 0
    // in any case.
    aligner.MakeFullScale();
    EXPECT_EQ(element.transform().localPosition(), math::Vec3(0, 0, 5));
}

TEST(Segment, ATurnedSegmentEndsLengthAlongItsTurnedAxis) {
    SegmentRig rig(5, 12, 1);
    rig.segment->transform().SetPosition({1, 0, 2});
    rig.segment->transform().SetEulerAngles({0, 90, 0});
    rig.segment->SetUp();
    const TransformInfo end = rig.segment->CalculateSegmentEndTransformInfo();
    // A turn of 90 degrees about y takes the z axis to the x axis, so the end is 12 units along x
    // from the start: 1 + 12 = 13, with z still 2.
    EXPECT_NEAR(end.position.x, 13.0f, 1e-4f);
    EXPECT_NEAR(end.position.z, 2.0f, 1e-4f);
    // For unit quaternions a dot product of 1 means the same rotation, so the end faces the way
    // the segment does.
    EXPECT_NEAR(glm::dot(end.rotation, rig.segment->transform().rotation()), 1.0f, 1e-5f);
    EXPECT_EQ(end.scale, math::Vec3(1));
}

TEST(Segment, ACustomEndIsTheEndAndAMissingOneIsADataFault) {
    SegmentRig rig(5, 12, 1);
    rig.segment->hasCustomEnd = true;
    // The flag without a transform must throw. Falling back to the length would hide the missing
    // link.
    EXPECT_THROW(rig.segment->CalculateSegmentEndTransformInfo(), LevelDataError);
    Object& end = rig.headless.scene().Create("End", &rig.segment->transform());
    SerializedTransformExtention::ApplyLocalTransformInfo(end.transform(),
                                                          TransformInfo({3, 1, 4}, math::EulerToQuat({0, -90, 0})));
    rig.segment->customEnd = &end.transform();
    const TransformInfo info = rig.segment->CalculateSegmentEndTransformInfo();
    // The segment stands unturned at the origin, so the end's local position is also its world
    // position. The length of 12 plays no part.
    EXPECT_NEAR(glm::distance(info.position, math::Vec3(3, 1, 4)), 0.0f, 1e-5f);
}

TEST(Segment, OnlyActiveObserversAreToldInHierarchyOrder) {
    SegmentRig rig(5, 10, 1);
    Object& inactive = rig.headless.scene().Create("Off", &rig.segment->transform());
    inactive.AddComponent<SegmentElementAligner>();
    inactive.SetActive(false);
    Object& nested = rig.headless.scene().Create("Nested", &rig.element->transform());
    SegmentElementAligner& deeper = nested.AddComponent<SegmentElementAligner>();
    rig.segment->SetUp();
    // Three aligners hang below the segment, but the one on the inactive object is left out. The
    // count is asserted first because the next lines index into the list.
    ASSERT_EQ(rig.segment->segmentObjects().size(), 2u);
    EXPECT_EQ(rig.segment->segmentObjects()[0], rig.aligner);
    // The nested aligner comes after the one on its parent, so a parent element is placed before
    // what it carries.
    EXPECT_EQ(rig.segment->segmentObjects()[1], &deeper);
}
