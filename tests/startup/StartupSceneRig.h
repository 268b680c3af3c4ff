#pragma once
// A headless engine that starts at the start-up scene, with a stand-in game
// scene at build index 1 that counts how often it was loaded.
#include <cmath>
#include <functional>
#include <utility>

#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/render/VideoPlayer.h"
#include "platform/scene/Object.h"
#include "scenes/StartupScene.h"

struct StartupSceneRig {
    HeadlessEngine headless;
    StartupSceneData data{.controller = StartupController::StartupManager, .gameSceneIndex = 1, .introTitle = "Test"};
    int gameSceneLoads = 0;
    double firstFrameTime = 0.0;  // game time at the end of the first frame

    // Starts the start-up scene and runs its first frame. The SDK becomes
    // ready `sdkReadyFrames` after its initialisation.
    void Start(int sdkReadyFrames = 1) {
        Engine& engine = headless.engine();
        engine.publisherSdk().SetReadyDelayFrames(sdkReadyFrames);
        RegisterStartupScene(engine, data);
        engine.RegisterScene(1, [this](Scene& scene) {
            ++gameSceneLoads;
            scene.Create("GameMarker");
        });
        engine.LoadScene(kStartupSceneIndex);
        headless.RunFrame();
        firstFrameTime = headless.clock().time();
    }

    // Runs `call` inside the next frame (in its delayed-call pass), as the
    // game's own calls run, then the rest of that frame.
    void CallInFrame(std::function<void()> call) {
        headless.engine().scheduler().Invoke(this, "CallInFrame", 0.0f, std::move(call));
        headless.RunFrame();
    }

    int sceneIndex() { return headless.scene().buildIndex(); }
    double sinceFirstFrame() { return headless.clock().time() - firstFrameTime; }
    Object& Find(const char* name) { return *headless.scene().Find(name); }
    VideoPlayer& video() { return *Find("IntroVideo").GetComponent<VideoPlayer>(); }
    bool IsLoadingImageShown() { return Find("LoadingImage").activeSelf(); }
    // The loading image's turn about z, in degrees within (-180, 180].
    float LoadingImageAngle() {
        const math::Quat q = Find("LoadingImage").transform().rotation();
        return glm::degrees(2.0f * std::atan2(q.z, q.w));
    }

    // Runs frames until the game scene has replaced the start-up scene or
    // `seconds` of game time have passed; calls `each` after every frame
    // that still shows the start-up scene.
    template <typename Each>
    void RunUntilGameScene(double seconds, Each each) {
        while (sceneIndex() == kStartupSceneIndex && sinceFirstFrame() < seconds) {
            headless.RunFrame();
            if (sceneIndex() == kStartupSceneIndex) each();
        }
    }
    void RunUntilGameScene(double seconds) {
        RunUntilGameScene(seconds, [] {});
    }
};
