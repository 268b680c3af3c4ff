#pragma once
// Plays a recorded session back: set it as the engine's frame feed before
// the first frame, on an engine started as the session started (see
// SessionStart). Each frame gets its recorded length and input in place of
// whatever the backend queued (a window's mouse does not disturb a replay),
// and its end state is compared with the recorded hash. After the last
// recorded frame the feed lets frames through as they come.
#include <cstdint>
#include <optional>

#include "apps/session/Session.h"
#include "platform/engine/FrameFeed.h"

class SessionPlayer : public FrameFeed {
public:
    // Keeps a reference: the session must outlive the player.
    explicit SessionPlayer(const Session& session) : _session(session) {}

    float BeginFrame(Engine& engine, float realSeconds) override;
    void EndFrame(Engine& engine) override;

    std::int64_t framesPlayed() const { return _next; }
    bool IsDone() const { return _next >= static_cast<std::int64_t>(_session.frames.size()); }
    // The first frame (counted from 1) whose end state differs from the recording.
    std::optional<std::int64_t> firstDivergence() const { return _firstDivergence; }

private:
    const Session& _session;
    std::int64_t _next = 0;  // index of the frame being played
    bool _playing = false;   // the current frame is a recorded one
    // The recorded screen size, set on every frame: a window sets its own before each frame.
    std::optional<math::Vec2> _screenSize;
    std::optional<std::int64_t> _firstDivergence;
};
