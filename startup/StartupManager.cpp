/*
 * Joins two independent events, the end of the intro fade and the SDK's ready callback, into the
 * loading of the game scene. Each handler records its own event in a flag and looks at the
 * other's, so whichever comes second does the loading and the order does not matter. The fade
 * itself is a scheduled tween that writes the clip's alpha on each update.
 */
#include "startup/StartupManager.h"

#include "platform/engine/Engine.h"
#include "platform/render/VideoPlayer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kVideoFadeDelaySeconds = 3.5f;
constexpr float kVideoFadeSeconds = 2.0f;
// In shortest-path mode an end of -1000 degrees is a change of -640 per loop.
constexpr math::Vec3 kSpinEndDegrees{0.0f, 0.0f, -1000.0f};
constexpr float kSpinLoopSeconds = 1.0f;

}  // namespace

void StartupManager::OnCreate() {
    // -1 repeats without end, and each linear loop carries on from the angle the last one reached,
    // so the spin neither jumps back nor changes pace.
    tween::RotateTo(*loadingImageTransform, kSpinEndDegrees, kSpinLoopSeconds, RotateMode::ShortestPath)
        .Loops(-1, LoopMode::Incremental)
        .Ease(Ease::Linear);
    // The listener goes in before Initialise, so a ready call raised during initialisation is not
    // missed.
    engine().publisherSdk().SetReadyListener([this] { OnOrchardReady(); });
    engine().publisherSdk().Initialise();
}

void StartupManager::OnBeforeFirstFrame() {
    videoPlayer->Play();
    engine().scheduler().Invoke(this, "FadeOutStartVideo", kVideoFadeDelaySeconds, [this] { FadeOutStartVideo(); });
}

void StartupManager::OnDestroyed() { engine().publisherSdk().SetReadyListener({}); }

void StartupManager::FadeOutStartVideo() {
    videoTransparency = 1.0f;
    tween::To(this, [this] { return videoTransparency; }, [this](float value) { videoTransparency = value; }, 0.0f,
              kVideoFadeSeconds)
        .OnUpdate([this] { videoPlayer->cameraAlpha = videoTransparency; })
        .OnComplete([this] { FadeOutCompleted(); });
}

void StartupManager::FadeOutCompleted() {
    const bool sdkReady = _orchardSdkInitialized;
    _fadeOutCompleted = true;
    if (sdkReady) {
        LoadGameScene();
        return;
    }
    // The SDK is still pending; _fadeOutCompleted is now set, so OnOrchardReady will do the
    // loading.
    loadingImageTransform->object().SetActive(true);
}

void StartupManager::OnOrchardReady() {
    const bool fadeDone = _fadeOutCompleted;
    _orchardSdkInitialized = true;
    if (fadeDone) LoadGameScene();
}

void StartupManager::LoadGameScene() { engine().LoadScene(gameSceneIndex); }

void StartupManager::CheckATT() { LoadGameScene(); }

Routine StartupManager::AskForATT() {
    LoadGameScene();
    co_await WaitFrame{};
}
