#pragma once
// A framebuffer of a phone's device pixels to draw shots into, whatever
// the window's size, without multisampling (as the page on a screen of
// pixel ratio 2 or more). Needs the window's GL context for its whole life.
#include "platform/math/Math.h"
#include "platform/render/gl/GlApi.h"

class OffscreenTarget {
public:
    explicit OffscreenTarget(math::Vec2 pixels);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when the driver refused the size; nothing can be drawn then.
    bool IsComplete() const { return _complete; }
    GLuint framebuffer() const { return _framebuffer; }
    math::Vec2 pixels() const { return _pixels; }

private:
    math::Vec2 _pixels;
    GLuint _framebuffer = 0;
    GLuint _colour = 0;
    GLuint _depth = 0;
    bool _complete = false;
};
