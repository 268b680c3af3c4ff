/*
 * Runs one fixed chain: play the clip, wait, fade its alpha to 0, load the game scene. Each step
 * is started by the one before it, through the scheduler and then the tween's completion, so no
 * flags are needed.
 */
#include "startup/VideoUI.h"

#include "platform/engine/Engine.h"
#include "platform/render/VideoPlayer.h"
#include "platform/tween/Tween.h"

namespace {

constexpr float kStartVideoFadeDelay = 3.5f;
constexpr float kStartVideoFadeSeconds = 2.0f;
constexpr int kGameScene = 1;

}  // namespace

void VideoUI::OnBeforeFirstFrame() {
    videoPlayer->Play();
    engine().scheduler().Invoke(this, "FadeOutStartVideo", kStartVideoFadeDelay, [this] { FadeOutStartVideo(); });
}

void VideoUI::FadeOutStartVideo() {
    // The tween reads its starting value through the getter, so this makes the fade begin fully
    // opaque.
    videoTransparency = 1.0f;
    tween::To(this, [this] { return videoTransparency; }, [this](float value) { videoTransparency = value; }, 0.0f,
              kStartVideoFadeSeconds)
        .OnUpdate([this] { videoPlayer->cameraAlpha = videoTransparency; })
        .OnComplete([this] { LoadGameScene(); });
}

void VideoUI::LoadGameScene() { engine().LoadScene(kGameScene); }

void VideoUI::CheckForAppTracking() { LoadGameScene(); }

void VideoUI::AppTrackingCallback(int /*status*/) { LoadGameScene(); }
