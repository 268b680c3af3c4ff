#pragma once
// The engine without window or sound, for tests, simulation and benchmarks.
// Frames have a fixed real length (1/60 s unless told otherwise); pointer
// input is scripted in screen pixels (origin bottom-left).
#include <memory>

#include "platform/backends/headless/AudioRecorder.h"
#include "platform/backends/headless/HapticRecorder.h"
#include "platform/backends/headless/PublisherRecorder.h"
#include "platform/engine/Engine.h"

class HeadlessEngine {
public:
    // With no store given, the engine keeps its values in memory.
    explicit HeadlessEngine(std::unique_ptr<KeyValueStore> store = nullptr, float frameSeconds = 1.0f / 60.0f);

    Engine& engine() { return _engine; }
    Scene& scene() { return _engine.scene(); }
    Clock& clock() { return _engine.clock(); }
    Log& log() { return _log; }
    // Every play of every source.
    AudioRecorder& audioRecorder() { return _audioRecorder; }
    // Every haptic trigger.
    HapticRecorder& hapticRecorder() { return _hapticRecorder; }
    // Every level notification sent to the publisher SDK.
    PublisherRecorder& publisherRecorder() { return _publisherRecorder; }
    float frameSeconds() const { return _frameSeconds; }

    void RunFrame() { _engine.RunFrame(_frameSeconds); }
    void RunFrames(int count);
    // Runs whole frames until at least `seconds` of real time have passed.
    void RunSeconds(float seconds);

    // Scripted pointer, seen by the next frame.
    void PressPointer(math::Vec2 position);
    void MovePointer(math::Vec2 position);
    void ReleasePointer(math::Vec2 position);
    // Press and release within one frame, then run that frame.
    void Tap(math::Vec2 position);

private:
    Log _log{false};
    AudioRecorder _audioRecorder;  // before the engine, which holds it until it goes
    PublisherRecorder _publisherRecorder;  // before the engine, which holds it until it goes
    HapticRecorder _hapticRecorder;  // before the engine, which holds it until it goes
    Engine _engine;
    float _frameSeconds;
};
