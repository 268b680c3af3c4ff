#pragma once
// The engine context: every service the game reaches, and the main loop
// that runs one frame in a fixed order. One engine exists at a time; static
// utilities reach it through Current(), components through engine().
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/audio/AudioService.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/services/Haptics.h"
#include "platform/services/Log.h"
#include "platform/services/PublisherSdk.h"
#include "platform/services/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/EventSystem.h"

class FrameFeed;
class FrameStepTimes;
enum class FrameStep;

class Engine {
public:
    // Fills a freshly made scene with its objects (inside an assembly scope).
    using SceneBuilder = std::function<void(Scene& scene)>;

    Engine(std::unique_ptr<KeyValueStore> store, Log& log);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine in use. Only valid while one exists.
    static Engine& Current();

    Scene& scene() { return *_scene; }
    Clock& clock() { return _clock; }
    Scheduler& scheduler() { return _scheduler; }
    TweenService& tweens() { return _tweens; }
    Input& input() { return _input; }
    PhysicsWorld& physics() { return _physics; }
    AudioService& audio() { return _audio; }
    Renderer& renderer() { return _renderer; }
    EventSystem& ui() { return _ui; }
    Random& random() { return _random; }
    Haptics& haptics() { return _haptics; }
    Log& log() { return _log; }
    PublisherSdk& publisherSdk() { return _publisherSdk; }
    KeyValueStore& store() { return *_store; }
    TemplateLibrary& templates() { return _templates; }

    // Scenes by build index (0 = start-up, 1 = game).
    void RegisterScene(int buildIndex, SceneBuilder builder);
    // Replaces the current scene. Inside a frame the load happens at the end
    // of the frame; outside one, at once. An unknown index is logged and ignored.
    void LoadScene(int buildIndex);

    // Whether frames build their draw list (on by default). A run that no
    // one watches, such as a headless simulation, turns it off; every other
    // pass of the frame runs as before, except that what only shows (the
    // particles of a particle system) is not simulated.
    void SetRenderingEnabled(bool enabled) { _renderingEnabled = enabled; }
    bool IsRenderingEnabled() const { return _renderingEnabled; }

    // What sees or supplies each frame's real length and input (a session
    // recorder or player; see FrameFeed); null for none. The feed must
    // outlive the frames it is set for.
    void SetFrameFeed(FrameFeed* feed) { _frameFeed = feed; }

    // What adds up the wall time of each step of the frames (a benchmark);
    // null for none, which costs nothing. It must outlive the frames it is set for.
    void AttachFrameStepTimes(FrameStepTimes* times) { _stepTimes = times; }

    // Runs one frame that lasted `realSeconds`, in this order: before-first-
    // frame steps, input, UI event routing, fixed physics steps, frame steps,
    // delayed calls and routines (then the publisher SDK's ready listener),
    // animations, the rendering pass (camera placement, then this frame's
    // draw list), end of frame (removals, then a pending scene load). Each
    // step is tagged with its FrameStep where it ends.
    void RunFrame(float realSeconds);

    // Called by a scene when an object leaves it: its animations, delayed
    // calls and routines go with it.
    void OnObjectRemoved(Object& object);

private:
    void LoadNow(int buildIndex);
    // Tells the attached step times that `step` of this frame is over.
    void EndStep(FrameStep step);

    Log& _log;
    std::unique_ptr<KeyValueStore> _store;
    Clock _clock;
    Scheduler _scheduler;
    TweenService _tweens;
    Input _input;
    PhysicsWorld _physics{_log};  // outlives the scene, whose colliders leave it
    AudioService _audio{_log};
    Renderer _renderer;
    EventSystem _ui{_input, _log};
    Random _random;
    Haptics _haptics;
    PublisherSdk _publisherSdk{_clock, _log};
    TemplateLibrary _templates;
    std::map<int, SceneBuilder> _sceneBuilders;
    std::unique_ptr<Scene> _scene;
    std::optional<int> _pendingLoad;
    bool _inFrame = false;
    bool _renderingEnabled = true;
    FrameFeed* _frameFeed = nullptr;
    FrameStepTimes* _stepTimes = nullptr;
};
