#pragma once
// The primary pointer (mouse button 0 or the first touch) and the screen.
// Positions are in screen pixels with the origin at the bottom-left. A
// backend queues raw events as they arrive; the frame samples them once at
// its start, so a press and release within one frame both show.
#include <vector>

#include "platform/math/Math.h"

// How far in from each screen edge the device keeps the screen for itself
// (a notch, rounded corners, a home bar), in screen pixels.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class Input {
public:
    enum class EventKind { Down, Move, Up };
    struct Event {
        EventKind kind;
        math::Vec2 position;
    };

    // Backend side: queue an event for the next frame.
    void Queue(EventKind kind, math::Vec2 position) { _queued.push_back({kind, position}); }
    void SetScreenSize(math::Vec2 pixels) { _screenSize = pixels; }
    // None on a desktop window; a phone's browser reports its own.
    void SetSafeAreaInsets(ScreenInsets insets) { _safeAreaInsets = insets; }
    // The events queued for the next frame, oldest first; valid until the
    // next Queue, DiscardQueued or BeginFrame.
    const std::vector<Event>& queued() const { return _queued; }
    // Drops them, for a replay that queues its own.
    void DiscardQueued() { _queued.clear(); }

    // Engine: applies the queued events at the start of a frame.
    void BeginFrame();

    bool IsPointerDown() const { return _down; }  // pressed this frame
    bool IsPointerHeld() const { return _held; }  // down now
    bool IsPointerUp() const { return _up; }      // released this frame
    math::Vec2 pointerPosition() const { return _position; }
    math::Vec2 screenSize() const { return _screenSize; }
    ScreenInsets safeAreaInsets() const { return _safeAreaInsets; }

private:
    std::vector<Event> _queued;
    bool _down = false;
    bool _held = false;
    bool _up = false;
    math::Vec2 _position{0.0f};
    math::Vec2 _screenSize{1080.0f, 1920.0f};
    ScreenInsets _safeAreaInsets;
};
