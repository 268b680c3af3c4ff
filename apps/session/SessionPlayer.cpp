/*
 * Replaces each frame's queued input and length with the recorded ones, then compares state hashes
 * when the frame ends. BeginFrame and EndFrame must alternate: the first decides whether a
 * recorded frame is playing, and the second relies on that and moves on to the next.
 */
#include "apps/session/SessionPlayer.h"

#include "apps/session/GameStateHash.h"
#include "platform/engine/Engine.h"

float SessionPlayer::BeginFrame(Engine& engine, float realSeconds) {
    using Kind = RecordedInput::Kind;
    _playing = !IsDone();
    if (!_playing) return realSeconds;
    const RecordedFrame& frame = _session.frames[static_cast<std::size_t>(_next)];
    Input& input = engine.input();
    TextEntry& text = engine.ui().textEntry();
    input.DiscardQueued();
    text.DiscardQueued();
    for (const RecordedInput& recorded : frame.inputs) {
        switch (recorded.kind) {
            case Kind::PointerDown: input.Queue(Input::EventKind::Down, recorded.position); break;
            case Kind::PointerMove: input.Queue(Input::EventKind::Move, recorded.position); break;
            case Kind::PointerUp: input.Queue(Input::EventKind::Up, recorded.position); break;
            case Kind::ScreenSize: _screenSize = recorded.position; break;
            case Kind::Text: text.QueueText(recorded.text); break;
            case Kind::DeleteBackward: text.QueueDeleteBackward(); break;
            case Kind::Submit: text.QueueSubmit(); break;
        }
    }
    // Recordings hold the size only when it changes, so the last one is kept and applied again.
    if (_screenSize) input.SetScreenSize(*_screenSize);
    return frame.realSeconds;
}

void SessionPlayer::EndFrame(Engine& engine) {
    if (!_playing) return;
    const RecordedFrame& frame = _session.frames[static_cast<std::size_t>(_next)];
    ++_next;
    // `_next` has already advanced, so a mismatch at index 0 is reported as frame 1. Later
    // mismatches do not replace it.
    if (!_firstDivergence && GameStateHash(engine) != frame.stateHash) _firstDivergence = _next;
}
