// What the renderer draws follows activity at once: components join its
// lists when they become active and enabled and leave when they stop, so a
// frame never reaches a component that is off, gone or from an old scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/DirectionalLight.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/alloc/AllocationCounter.h"
#include "tests/platform/render/RenderScene.h"

namespace {

std::vector<std::string> Names(const std::vector<MeshDraw>& draws) {
    std::vector<std::string> names;
    for (const MeshDraw& draw : draws) names.push_back(draw.object->name());
    return names;
}

// Destroys an object from its frame step: the renderer runs later in the same frame.
class Destroyer : public Component {
public:
    Object* target = nullptr;
    void OnFrame() override {
        if (target) scene().Destroy(*target);
        target = nullptr;
    }
};

}  // namespace

// Of the cameras and lights that are on, the one that has been on longest
// wins; one switched off and on again goes behind the others.
TEST(DrawRegistry, TheCameraAndLightOnLongestWin) {
    RenderScene r;
    Object& second = r.headless.scene().Create("second camera");
    second.transform().SetPosition({0.0f, 5.0f, 0.0f});
    auto& secondCamera = second.AddComponent<Camera>();
    auto& firstLight = r.headless.scene().Create("first light").AddComponent<DirectionalLight>();
    firstLight.color = {1.0f, 0.0f, 0.0f};
    auto& secondLight = r.headless.scene().Create("second light").AddComponent<DirectionalLight>();
    secondLight.color = {0.0f, 1.0f, 0.0f};

    EXPECT_EQ(r.Frame().view.position, math::Vec3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(r.Frame().light.color, firstLight.color);

    r.camera->SetEnabled(false);
    firstLight.object().SetActive(false);
    EXPECT_EQ(r.Frame().view.position, math::Vec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(r.Frame().light.color, secondLight.color);

    r.camera->SetEnabled(true);
    firstLight.object().SetActive(true);
    EXPECT_EQ(r.Frame().view.position, math::Vec3(0.0f, 5.0f, 0.0f)) << "the camera back on comes after";
    EXPECT_EQ(r.Frame().light.color, secondLight.color);

    secondCamera.object().SetActive(false);
    secondLight.SetEnabled(false);
    EXPECT_EQ(r.Frame().view.position, math::Vec3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(r.Frame().light.color, firstLight.color);

    r.headless.scene().Destroy(r.camera->object());
    r.headless.scene().Destroy(firstLight.object());
    EXPECT_FALSE(r.Frame().hasCamera);
    EXPECT_EQ(r.Frame().light.color, DrawLight{}.color) << "without a light the default one is used";
}

// Every way a renderer is switched off or back on after it was drawn, seen
// by the very next frame, including a destruction earlier in the same frame.
TEST(DrawRegistry, RenderersLeaveAndJoinAtOnceWhenTheirActivityChanges) {
    RenderScene r;
    Object& group = r.headless.scene().Create("group");
    Object& shelf = r.headless.scene().Create("shelf");
    shelf.SetActive(false);
    MeshRenderer& child = r.AddMesh("child", meshes::Box(), {0, 0, 0}, &group.transform());
    MeshRenderer& toggled = r.AddMesh("toggled", meshes::Box(), {0, 0, 0});
    MeshRenderer& doomed = r.AddMesh("doomed", meshes::Box(), {0, 0, 0});
    auto& destroyer = r.headless.scene().Create("destroyer").AddComponent<Destroyer>();
    EXPECT_EQ(Names(r.Frame().opaque), (std::vector<std::string>{"child", "toggled", "doomed"}));

    group.SetActive(false);
    toggled.SetEnabled(false);
    destroyer.target = &doomed.object();
    EXPECT_TRUE(r.Frame().opaque.empty());
    r.headless.RunFrames(2);  // the destroyed object is gone from the scene by now

    group.SetActive(true);
    toggled.SetEnabled(true);
    MeshRenderer& late = r.AddMesh("late", meshes::Box(), {0, 0, 0});
    EXPECT_EQ(Names(r.Frame().opaque), (std::vector<std::string>{"child", "toggled", "late"}));

    child.transform().SetParent(&shelf.transform());
    EXPECT_EQ(Names(r.Frame().opaque), (std::vector<std::string>{"toggled", "late"})) << "moved under an inactive parent";
    (void)late;
}

TEST(DrawRegistry, OnlyParticlesAndVideosThatAreOnAreDrawnAndTheFirstShowingVideoWins) {
    RenderScene r;
    auto& sparks = r.headless.scene().Create("sparks").AddComponent<ParticleSystem>();
    sparks.looping = true;
    sparks.Play();
    auto& idle = r.headless.scene().Create("idle").AddComponent<VideoPlayer>();
    auto& title = r.headless.scene().Create("title").AddComponent<VideoPlayer>();
    title.cameraAlpha = 0.25f;
    title.Play();
    const DrawList& list = r.Frame();
    EXPECT_EQ(list.particles.size(), 1u);
    ASSERT_TRUE(list.hasVideo) << "a video that is not showing does not hide one that is";
    EXPECT_FLOAT_EQ(list.video.alpha, 0.25f);

    idle.cameraAlpha = 0.75f;
    idle.Play();
    EXPECT_FLOAT_EQ(r.Frame().video.alpha, 0.75f);

    sparks.object().SetActive(false);
    idle.SetEnabled(false);
    title.object().SetActive(false);
    EXPECT_TRUE(r.Frame().particles.empty());
    EXPECT_FALSE(r.Frame().hasVideo);
}

// Loading a scene takes the old scene's components out of every list
// before they are freed; ASan reports a frame that still reached one.
TEST(DrawRegistry, ALoadedSceneDrawsNothingOfTheSceneBefore) {
    RenderScene r;
    r.headless.engine().RegisterScene(1, [](Scene& scene) {
        auto& renderer = scene.Create("fresh").AddComponent<MeshRenderer>();
        renderer.mesh = meshes::Sphere();
    });
    r.AddMesh("old", meshes::Box(), {0, 0, 0});
    r.headless.scene().Create("old light").AddComponent<DirectionalLight>();
    r.headless.scene().Create("old sparks").AddComponent<ParticleSystem>().Play();
    r.Frame();

    r.headless.engine().LoadScene(1);
    const DrawList& list = r.Frame();
    EXPECT_FALSE(list.hasCamera);
    EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"fresh"}));
    EXPECT_TRUE(list.particles.empty());
}

TEST(DrawRegistry, CanvasesAreDrawnInOrderOfCreationWhileActive) {
    RenderScene r;
    r.headless.engine().input().SetScreenSize({540.0f, 960.0f});
    auto canvasWithImage = [&](const char* name) -> Object& {
        Object& canvas = r.headless.scene().Create(name);
        canvas.AddComponent<Canvas>();
        Object& element = r.headless.scene().Create(std::string(name) + " image", &canvas.transform());
        element.AddComponent<RectTransform>();
        element.AddComponent<Image>();
        return canvas;
    };
    Object& back = canvasWithImage("back");
    canvasWithImage("front");
    auto names = [&] {
        std::vector<std::string> drawn;
        for (const UIDraw& draw : r.Frame().ui) drawn.push_back(draw.object->name());
        return drawn;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"back image", "front image"}));
    back.SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"front image"}));
    back.SetActive(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"back image", "front image"})) << "order of creation, not of activation";
}

// Once every kind of draw has been built a few times, building the frame
// again takes no memory: the lists and strings keep their storage.
TEST(DrawRegistry, BuildingASteadyFrameAllocatesNothing) {
    RenderScene r;
    Material glass;
    glass.color = {1.0f, 1.0f, 1.0f, 0.5f};
    r.AddMesh("board", meshes::Box(), {0, -1, 0}).receivesShadows = true;
    for (int i = 0; i < 20; ++i) r.AddMesh("coin", meshes::Cylinder(0.2f, 0.05f), {0.1f * i, 0, 0});
    r.AddMesh("glass", meshes::Sphere(), {0, 0, 2}).SetSharedMaterial(glass);
    r.headless.scene().Create("light").AddComponent<DirectionalLight>();
    auto& sparks = r.headless.scene().Create("sparks").AddComponent<ParticleSystem>();
    sparks.looping = true;
    sparks.emissionRate = 50.0f;
    sparks.Play();
    auto& title = r.headless.scene().Create("title").AddComponent<VideoPlayer>();
    title.Play();
    Object& canvas = r.headless.scene().Create("canvas");
    canvas.AddComponent<Canvas>();
    Object& label = r.headless.scene().Create("label", &canvas.transform());
    label.AddComponent<RectTransform>();
    label.AddComponent<Image>();
    label.AddComponent<Label>().text = "A caption long enough to live outside the small-string buffer";
    r.headless.RunFrames(30);

    Engine& engine = r.headless.engine();
    allocation_counter::Start();
    for (int i = 0; i < 10; ++i) engine.renderer().BuildFrame(engine.scene(), {540.0f, 960.0f});
    EXPECT_EQ(allocation_counter::Stop(), 0u);
    EXPECT_FALSE(engine.renderer().drawList().particles.empty()) << "the particles were drawn";
    EXPECT_EQ(engine.renderer().drawList().ui.size(), 2u);
}
