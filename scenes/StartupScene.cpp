/*
 * Assembles the start-up scene from its data: a camera, a video player, a hidden loading ring and
 * one controller. The controller comes last because it is handed pointers to the parts made before
 * it. RegisterStartupScene gives the engine a function that runs this assembly for a scene.
 */
#include "scenes/StartupScene.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/VideoPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "startup/StartupManager.h"
#include "startup/VideoUI.h"

namespace {

// One colour behind the clip, so the loading ring's hole can match it.
constexpr math::Vec4 kBackdrop{0.07f, 0.09f, 0.2f, 1.0f};
constexpr math::Vec4 kRing{1.0f, 0.78f, 0.2f, 1.0f};
constexpr float kRingSize = 200.0f;  // canvas units
constexpr float kHoleSize = 140.0f;
// Three quarters of a turn are drawn, leaving a gap of 90 degrees.
constexpr float kRingShare = 0.75f;  // of a turn: the gap shows the spin

Image& Disc(Scene& scene, std::string name, Transform& parent, float size, math::Vec4 colour) {
    Object& object = scene.Create(std::move(name), &parent);
    object.AddComponent<RectTransform>().size = math::Vec2(size);
    Image& image = object.AddComponent<Image>();
    image.sprite = "Circle";
    image.colour = colour;
    // The discs are only for show and must not catch touches.
    image.takesTouches = false;
    return image;
}

// A ring with a gap, hidden until the controller shows it.
Transform& BuildLoadingImage(Scene& scene) {
    Object& canvas = scene.Create("Canvas");
    canvas.AddComponent<Canvas>();
    Image& ring = Disc(scene, "LoadingImage", canvas.transform(), kRingSize, kRing);
    ring.fill = ImageFill::Radial;
    ring.SetFillAmount(kRingShare);
    // A disc of 140 in the backdrop's colour over one of 200 leaves a band 30 wide. As a child of
    // the ring it is hidden and moved together with it.
    Disc(scene, "LoadingImageHole", ring.transform(), kHoleSize, kBackdrop);
    ring.object().SetActive(false);
    return ring.transform();
}

}  // namespace

void BuildStartupScene(Scene& scene, const StartupSceneData& data) {
    Camera& camera = scene.Create("Camera").AddComponent<Camera>();
    // The same colour at top and bottom gives a plain backdrop without a gradient.
    camera.backgroundTop = camera.backgroundBottom = kBackdrop;
    VideoPlayer& player = scene.Create("IntroVideo").AddComponent<VideoPlayer>();
    player.clip.title = data.introTitle;
    Transform& loadingImage = BuildLoadingImage(scene);

    Object& controller = scene.Create("Startup");
    switch (data.controller) {
    case StartupController::StartupManager: {
        StartupManager& manager = controller.AddComponent<StartupManager>();
        manager.videoPlayer = &player;
        manager.loadingImageTransform = &loadingImage;
        manager.gameSceneIndex = data.gameSceneIndex;
        break;
    }
    // This controller gets only the player: the ring stays unconnected and `gameSceneIndex` is not
    // passed on.
    case StartupController::VideoUI:
        controller.AddComponent<VideoUI>().videoPlayer = &player;
        break;
    }
}

void RegisterStartupScene(Engine& engine, const StartupSceneData& data) {
    // Only a reference to `data` is kept, so a temporary must not be passed.
    engine.RegisterScene(kStartupSceneIndex, [&data](Scene& scene) { BuildStartupScene(scene, data); });
}
