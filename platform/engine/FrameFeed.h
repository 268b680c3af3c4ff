#pragma once
// Sees, or supplies, what each frame of an engine takes in, at the one place
// every front end's input passes: a session recorder writes down each
// frame's real length and the input queued for it; a session player puts
// its recorded input in place of what the backend queued. The engine calls
// BeginFrame at the start of every frame, before the clock and input are
// sampled, and EndFrame once the frame is over (a pending scene load included).
class Engine;

class FrameFeed {
public:
    virtual ~FrameFeed() = default;

    // Returns the real seconds the frame is to last. May read or replace the
    // input queued for it (engine.input(), engine.ui().textEntry()).
    virtual float BeginFrame(Engine& engine, float realSeconds) = 0;
    virtual void EndFrame(Engine& engine) = 0;
};
