/*
 * Drives an engine by hand: callers queue pointer events, then run frames, and what the engine
 * plays, vibrates or reports lands in the recorders attached at construction. Queued input does
 * nothing until a frame runs. All the ways of running time end in RunFrame, so each frame has the
 * same length.
 */
#include "platform/backends/headless/HeadlessEngine.h"

#include <cmath>

#include "platform/store/MemoryBackend.h"

namespace {

std::unique_ptr<KeyValueStore> OrMemoryStore(std::unique_ptr<KeyValueStore> store) {
    if (store) return store;
    return std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>());
}

}  // namespace

HeadlessEngine::HeadlessEngine(std::unique_ptr<KeyValueStore> store, float frameSeconds)
    : _engine(OrMemoryStore(std::move(store)), _log), _frameSeconds(frameSeconds) {
    _engine.audio().AttachDevice(_audioRecorder);
    _engine.publisherSdk().AttachEventLog(_publisherRecorder);
    _engine.haptics().AttachDevice(_hapticRecorder);
}

void HeadlessEngine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

// At 1/60 s a frame, 0.51 s is 30.6 frames and runs 31. Half a second may come out a hair above
// 30, and the small subtraction keeps it from becoming 31. Zero seconds runs none.
void HeadlessEngine::RunSeconds(float seconds) {
    // Rounded to whole frames, tolerating the float error of seconds / frame.
    const int frames = static_cast<int>(std::ceil(seconds / _frameSeconds - 1e-3f));
    RunFrames(frames);
}

void HeadlessEngine::PressPointer(math::Vec2 position) { _engine.input().Queue(Input::EventKind::Down, position); }

void HeadlessEngine::MovePointer(math::Vec2 position) { _engine.input().Queue(Input::EventKind::Move, position); }

void HeadlessEngine::ReleasePointer(math::Vec2 position) { _engine.input().Queue(Input::EventKind::Up, position); }

void HeadlessEngine::Tap(math::Vec2 position) {
    PressPointer(position);
    ReleasePointer(position);
    RunFrame();
}
