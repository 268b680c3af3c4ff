/*
 * Checks the draw list the renderer fills for a frame, without opening a window. Objects,
 * materials and screen size are set first; Frame then runs the engine once and returns the list,
 * in which the tests look up draws by object, pass and order. The shared RenderScene puts its
 * camera at z = -10 looking along +z, so until a test moves it, the view depth of a point is its z
 * plus 10. The pointer ray test needs no frame, since it asks the camera directly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_access.hpp>

#include "platform/render/ParticleSystem.h"
#include "tests/platform/render/RenderScene.h"

// A coin as the game builds one: the root moves, a child mesh shows the
// material of the coin's level.
TEST(DrawList, AChildMeshIsDrawnAtItsParentsPlacementWithItsOwnMaterial) {
    RenderScene r;
    Material gold;
    gold.color = HexColor(0xFFC93C);
    Object& coin = r.headless.scene().Create("coin");
    coin.transform().SetPosition({1.0f, 2.0f, 3.0f});
    MeshRenderer& mesh = r.AddMesh("coinMesh", meshes::Cylinder(0.2f, 0.05f), {0.0f, 0.5f, 0.0f}, &coin.transform());
    mesh.SetSharedMaterial(gold);

    const DrawList& list = r.Frame();
    const MeshDraw* draw = RenderScene::Find(list.opaque, mesh.object());
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->mesh->shape(), MeshShape::Cylinder);
    EXPECT_EQ(draw->material.color, gold.color);
    // The fourth column of the world matrix is the position: the child's offset (0, 0.5, 0) on the
    // parent's (1, 2, 3) gives (1, 2.5, 3). Its depth from the camera is then 3 + 10 = 13.
    EXPECT_EQ(math::Vec3(glm::column(draw->world, 3)), math::Vec3(1.0f, 2.5f, 3.0f));
    EXPECT_NEAR(draw->viewDepth, 13.0f, 1e-4f);

    // The renderer refers to this very object, so the edit needs no second SetSharedMaterial call,
    // and gold has to stay alive while frames are built from it.
    gold.color = HexColor(0x4CD784);
    EXPECT_EQ(RenderScene::Find(r.Frame().opaque, mesh.object())->material.color, gold.color)
        << "a shared material is drawn as it is at each frame";
}

// A renderer's own copy (a material copied and given new tiling) changes
// that renderer alone; the shared original and its other users stay as they were.
TEST(DrawList, ACopiedMaterialWithNewTilingChangesOnlyItsRenderer) {
    RenderScene r;
    Material floor;
    floor.texture = Texture::Paint(4, 4, [](math::Vec2) { return math::Vec4(1.0f); });
    MeshRenderer& scaled = r.AddMesh("scaled", meshes::Quad(), {-1, 0, 0});
    MeshRenderer& other = r.AddMesh("other", meshes::Quad(), {1, 0, 0});
    scaled.SetSharedMaterial(floor);
    other.SetSharedMaterial(floor);

    Material copy = floor;
    // The copy keeps the same texture as floor, while its tiling is a value of its own, so this
    // edit leaves floor at 1 by 1.
    copy.textureTiling = {1.0f, 2.0f};
    scaled.SetMaterial(copy);

    const DrawList& list = r.Frame();
    EXPECT_EQ(RenderScene::Find(list.opaque, scaled.object())->material.textureTiling, math::Vec2(1.0f, 2.0f));
    EXPECT_EQ(RenderScene::Find(list.opaque, scaled.object())->material.texture, floor.texture);
    EXPECT_EQ(RenderScene::Find(list.opaque, other.object())->material.textureTiling, math::Vec2(1.0f));
    EXPECT_EQ(floor.textureTiling, math::Vec2(1.0f));
    // Setting an own material ends the sharing: this renderer no longer points at floor, so later
    // edits to floor would not reach it.
    EXPECT_EQ(scaled.sharedMaterial(), nullptr);
    EXPECT_EQ(other.sharedMaterial(), &floor);
}

// Five renderers are made and one may remain, so a list of exactly one draw rules out the other
// four together. The first is never switched off itself; its inactive parent is enough.
TEST(DrawList, InactiveDisabledDestroyedAndMeshlessRenderersDrawNothing) {
    RenderScene r;
    Object& parent = r.headless.scene().Create("parent");
    MeshRenderer& underInactive = r.AddMesh("underInactive", meshes::Box(), {0, 0, 0}, &parent.transform());
    MeshRenderer& disabled = r.AddMesh("disabled", meshes::Box(), {0, 0, 0});
    MeshRenderer& destroyed = r.AddMesh("destroyed", meshes::Box(), {0, 0, 0});
    MeshRenderer& meshless = r.AddMesh("meshless", nullptr, {0, 0, 0});
    MeshRenderer& shown = r.AddMesh("shown", meshes::Box(), {0, 0, 0});
    parent.SetActive(false);
    disabled.SetEnabled(false);
    r.headless.scene().Destroy(destroyed.object());
    (void)underInactive;
    (void)meshless;

    const DrawList& list = r.Frame();
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].object.get(), &shown.object());
}

// Transparent meshes and particle systems share one pass, farthest first,
// whatever order they were made in; opaque meshes stay out of it.
TEST(DrawList, TheTransparentPassRunsBackToFrontAcrossMeshesAndParticles) {
    RenderScene r;
    Material glass;
    glass.color = {1.0f, 1.0f, 1.0f, 0.5f};
    r.AddMesh("near", meshes::Sphere(), {0, 0, 2}).SetSharedMaterial(glass);
    r.AddMesh("opaque", meshes::Sphere(), {0, 0, 6});
    Object& sparks = r.headless.scene().Create("sparks");
    sparks.transform().SetPosition({0, 0, 4});
    auto& system = sparks.AddComponent<ParticleSystem>();
    // Without speed or acceleration the burst stays at z = 4, a depth of 14, between the far mesh
    // at 18 and the near one at 12. Moving particles would make the expected order depend on the
    // time step.
    system.speed = {0.0f, 0.0f};
    system.acceleration = math::Vec3(0.0f);
    system.Play();
    r.AddMesh("far", meshes::Sphere(), {0, 0, 8}).SetSharedMaterial(glass);

    const DrawList& list = r.Frame();
    ASSERT_EQ(list.transparent.size(), 3u);
    ASSERT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.opaque[0].object->name(), "opaque");
    const TransparentDraw& first = list.transparent[0];
    const TransparentDraw& second = list.transparent[1];
    const TransparentDraw& third = list.transparent[2];
    // An index means nothing without its kind, which tells whether to look in transparentMeshes or
    // in particles; the same number can be valid in both and name different draws.
    EXPECT_EQ(first.kind, TransparentDraw::Kind::Mesh);
    EXPECT_EQ(list.transparentMeshes[first.index].object->name(), "far");
    EXPECT_EQ(second.kind, TransparentDraw::Kind::Particles);
    EXPECT_EQ(list.particles[second.index].count, static_cast<std::uint32_t>(system.burstCount));
    EXPECT_EQ(third.kind, TransparentDraw::Kind::Mesh);
    EXPECT_EQ(list.transparentMeshes[third.index].object->name(), "near");
}

TEST(DrawList, TheFieldOfViewIsVerticalAndTheAspectComesFromTheScreen) {
    RenderScene r;
    r.camera->fieldOfView = 60.0f;
    // The projection scale comes from half the angle: 60 degrees gives 1 / tan(30 degrees), about
    // 1.732.
    const float focal = 1.0f / std::tan(glm::radians(30.0f));
    for (math::Vec2 screen : {math::Vec2(540, 960), math::Vec2(1080, 2400), math::Vec2(960, 540)}) {
        r.headless.engine().input().SetScreenSize(screen);
        const DrawList& list = r.Frame();
        EXPECT_NEAR(list.view.projection[1][1], focal, 1e-4f) << "the same height is seen on every screen";
        // Dividing by the aspect keeps shapes undistorted: at 540 by 960 the horizontal scale is
        // 1.732 * 960 / 540, about 3.079, and at 960 by 540 about 0.974, so a wider screen shows
        // more at the sides.
        EXPECT_NEAR(list.view.projection[0][0], focal * screen.y / screen.x, 1e-4f);
        EXPECT_EQ(list.view.screenPixels, screen);
    }
    r.camera->fieldOfView = 75.0f;
    EXPECT_NEAR(r.Frame().view.projection[1][1], 1.0f / std::tan(glm::radians(37.5f)), 1e-4f);
}

TEST(DrawList, ThePointerRayAndTheScreenPointOfAWorldPointAgree) {
    RenderScene r;
    r.camera->transform().SetPosition({0.0f, 8.0f, -6.0f});
    r.camera->transform().LookAt({0.0f, 0.0f, 0.0f});
    const math::Vec2 screen{540.0f, 960.0f};
    const math::Vec3 target{1.5f, 0.0f, 0.8f};
    const math::Vec3 onScreen = r.camera->WorldToScreenPoint(target, screen);
    const Ray ray = r.camera->ScreenPointToRay(math::Vec2(onScreen), screen);
    // The target lies on the plane y = 0, so the ray is followed until its height is zero:
    // origin.y + t * direction.y = 0 gives this t. The division needs a ray that is not level,
    // which holds here because the camera looks down from a height of 8.
    const math::Vec3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    EXPECT_NEAR(glm::distance(hit, target), 0.0f, 1e-3f);
    EXPECT_NEAR(r.camera->WorldToScreenPoint({0, 0, 0}, screen).x, 270.0f, 1e-2f) << "what it looks at is mid-screen";
    EXPECT_NEAR(r.camera->WorldToScreenPoint({0, 0, 0}, screen).y, 480.0f, 1e-2f);
}

TEST(DrawList, WithoutACameraOnlyTheOverlaysAreDrawn) {
    // RenderScene would bring a camera with it, so this test builds on the bare engine.
    HeadlessEngine headless;
    auto& renderer = headless.scene().Create("box").AddComponent<MeshRenderer>();
    renderer.mesh = meshes::Box();
    headless.RunFrame();
    const DrawList& list = headless.engine().renderer().drawList();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_EQ(list.opaque.size(), 1u) << "the list still says what is there";
}
