#pragma once
// Records a session into a file as it goes (see SessionFile.h): set it as
// the engine's frame feed before the first frame. Each frame's line is
// written and flushed when the frame ends, so a session cut short by a
// crash still plays back up to its last frame.
#include <cstdio>
#include <memory>
#include <string>

#include "apps/session/Session.h"
#include "platform/engine/FrameFeed.h"

class SessionRecorder : public FrameFeed {
public:
    // Opens `path` and writes the start; IsOpen() says whether that worked.
    SessionRecorder(const std::string& path, const SessionStart& start);

    bool IsOpen() const { return _file != nullptr; }

    float BeginFrame(Engine& engine, float realSeconds) override;
    void EndFrame(Engine& engine) override;

    // Writes the end record and closes the file; false when a write failed.
    bool Finish(const SessionEnd& end);

private:
    void WriteLine(const std::string& line);

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> _file;
    RecordedFrame _frame;
    float _previousSeconds = -1.0f;
    math::Vec2 _screenSize{-1.0f};
    bool _failed = false;
};
