/*
 * Runs the game frame by frame and swaps scenes between frames. RunFrame hands control to the
 * scene and the services in a fixed order. A scene load asked for during a frame waits in
 * _pendingLoad until the frame's passes are done, so no pass loses the scene it is working on.
 * g_current is set for the engine's lifetime and is what Current() returns.
 */
#include "platform/engine/Engine.h"

#include <cassert>
#include <string>

#include "platform/engine/FrameFeed.h"
#include "platform/engine/FrameStep.h"

namespace {

Engine* g_current = nullptr;

}  // namespace

Engine::Engine(std::unique_ptr<KeyValueStore> store, Log& log)
    : _log(log), _store(std::move(store)), _scheduler(_clock, log), _tweens(_clock, log) {
    assert(g_current == nullptr && "one engine at a time");
    g_current = this;
    // An empty scene until one is loaded, so scene() is always usable.
    _scene = std::make_unique<Scene>(*this, -1);
    _scene->MarkLoaded();
}

Engine::~Engine() {
    // Done while g_current is still set, so the objects' destroyed steps can reach this engine
    // through Current().
    _scene.reset();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current != nullptr);
    return *g_current;
}

void Engine::RegisterScene(int buildIndex, SceneBuilder builder) { _sceneBuilders[buildIndex] = std::move(builder); }

void Engine::LoadScene(int buildIndex) {
    // Checked before the load is put off, so at() in LoadNow finds a builder.
    if (_sceneBuilders.find(buildIndex) == _sceneBuilders.end()) {
        _log.Write("scene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    if (_inFrame) {
        // A later call in the same frame overwrites this: after 0 and then 1, only 1 loads.
        _pendingLoad = buildIndex;
    } else {
        LoadNow(buildIndex);
    }
}

void Engine::LoadNow(int buildIndex) {
    // The old scene goes first, so its objects' destroyed steps cannot see the new one.
    _scene.reset();
    _scene = std::make_unique<Scene>(*this, buildIndex);
    {
        Scene::AssemblyScope assembly(*_scene);
        _sceneBuilders.at(buildIndex)(*_scene);
    }
    _scene->MarkLoaded();
}

void Engine::EndStep(FrameStep step) {
    if (_stepTimes != nullptr) _stepTimes->EndStep(step);
}

void Engine::RunFrame(float realSeconds) {
    if (_stepTimes != nullptr) _stepTimes->BeginFrame();
    _inFrame = true;
    if (_frameFeed != nullptr) realSeconds = _frameFeed->BeginFrame(*this, realSeconds);
    _clock.BeginFrame(realSeconds);
    _scene->RunBeforeFirstFrameSteps();
    EndStep(FrameStep::Start);
    _input.BeginFrame();
    _ui.Route();
    EndStep(FrameStep::Input);
    while (_clock.TakeFixedStep()) {
        const float step = _clock.fixedDeltaTime();
        _scene->RunPhysicsSteps(step);
        _physics.Simulate(step);  // kinematic bodies take their transforms first
        _physics.ReportContactBegins();
        // Comes after the contact reports, so a move made by a contact step is seen and kept.
        _physics.WriteBackDynamicBodies();
    }
    EndStep(FrameStep::Physics);
    _scene->RunFrameSteps();
    EndStep(FrameStep::FrameCallbacks);
    _scheduler.RunDue();
    _publisherSdk.RunDue();  // its ready listener, with the delayed calls
    EndStep(FrameStep::DelayedCalls);
    _tweens.Advance(_clock.deltaTime(), _clock.unscaledDeltaTime());
    EndStep(FrameStep::Animation);
    if (_renderingEnabled) _renderer.BuildFrame(*_scene, _input.screenSize());
    EndStep(FrameStep::Rendering);
    _scene->RemoveDestroyed();
    _audio.EndFrame(_clock.unscaledDeltaTime());  // after removals: sources that went fall silent
    // From here LoadScene acts at once, also when the feed's EndFrame calls it.
    _inFrame = false;
    if (_pendingLoad) {
        const int index = *_pendingLoad;
        // Emptied first, or the next frame would load the same scene again.
        _pendingLoad.reset();
        LoadNow(index);
    }
    if (_frameFeed != nullptr) _frameFeed->EndFrame(*this);
    EndStep(FrameStep::EndOfFrame);
}

// The object, its transform and its components are separate targets, so each is cleared; an entry
// left behind would keep the address of something gone.
void Engine::OnObjectRemoved(Object& object) {
    _tweens.KillTarget(&object);
    _tweens.KillTarget(&object.transform());
    _scheduler.CancelAll(&object);
    for (const auto& component : object.components()) {
        _tweens.KillTarget(component.get());
        _scheduler.CancelAll(component.get());
    }
}
