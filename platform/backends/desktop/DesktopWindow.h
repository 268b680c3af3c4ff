#pragma once
// The game's window on the desktop: SDL2 with an OpenGL 3.3 core context,
// portrait 540 x 960 unless told otherwise, resizable, vsync on, 4x
// multisampling where the driver has it and is not a software rasteriser.
// The mouse (left button) is the primary pointer, and so is the first
// finger on a touch screen; both reach the engine's input in pixels from the
// bottom-left, as does the drawable size.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/input/Input.h"
#include "platform/math/Math.h"

class Log;
class TextEntry;

class DesktopWindow {
public:
    struct Options {
        std::string title;
        int width = 540;   // window size in screen points
        int height = 960;
        bool vsync = true;
    };
    // What one Poll() saw besides input.
    struct Events {
        bool quit = false;              // the window was closed or the app asked to end
        bool wentToBackground = false;  // minimised, hidden or lost focus
    };

    // Opens the window and makes its context current. On failure it logs
    // the reason once and IsOpen() is false.
    DesktopWindow(const Options& options, Log& log);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool IsOpen() const { return _context != nullptr; }
    // Whether presenting waits for the display (vsync was asked for and granted).
    bool IsPaced() const { return _paced; }
    bool IsMinimized() const;

    // Takes every waiting event: pointer events and the screen size go to
    // `input`, typed text, Backspace and Enter to `textEntry`.
    Events Poll(Input& input, TextEntry& textEntry);
    // The framebuffer's size in pixels.
    math::Vec2 drawableSize() const;
    // Shows the frame drawn since the last call.
    void Present();

private:
    // Opens the window with the samples its renderer should have (see
    // GlMultisampling.h) and makes its context current.
    bool OpenWindow(const Options& options);
    void QueuePointer(Input& input, Input::EventKind kind, math::Vec2 windowPoint) const;

    Log& _log;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    std::optional<SDL_FingerID> _primaryFinger;  // the finger that acts as the pointer
    bool _paced = false;
};
