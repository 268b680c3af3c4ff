/*
 * Drives the game one frame at a time: events are polled first, then the engine advances, and its
 * draw list is drawn and presented. A quit leaves the loop before the engine runs again, but still
 * passes the final save. The engine borrows the haptic device from construction to destruction.
 */
#include "platform/backends/desktop/DesktopLoop.h"

#include <SDL.h>

#include "platform/backends/desktop/Screenshot.h"

DesktopLoop::DesktopLoop(Engine& engine, DesktopWindow& window, Log& log)
    : _engine(engine), _window(window), _log(log), _renderer(log), _haptics(log) {
    _engine.haptics().AttachDevice(_haptics);
}

// Detached in the body, while `_haptics` still exists; members are destroyed only afterwards.
DesktopLoop::~DesktopLoop() { _engine.haptics().DetachDevice(_haptics); }

int DesktopLoop::Run(const Options& options) {
    constexpr float kCountedFrameSeconds = 1.0f / 60.0f;  // also the pace without vsync
    int status = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    for (int frame = 1;; ++frame) {
        const DesktopWindow::Events events = _window.Poll(_engine.input(), _engine.ui().textEntry());
        if (events.wentToBackground) {
            _engine.store().Save();
            _engine.store().MakeDurableSoon();
        }
        if (events.quit) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // Measured from poll to poll, so it includes the previous pass's drawing, presenting and
        // delay.
        const float elapsed = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        _engine.RunFrame(options.frames > 0 ? kCountedFrameSeconds : elapsed);
        _renderer.Draw(_engine.renderer().drawList(), _window.drawableSize());
        const bool lastFrame = options.frames > 0 && frame >= options.frames;
        // Has to precede Present, since the back buffer's contents are undefined after a swap.
        if (lastFrame && !options.screenshot.empty() && !WriteScreenshot(options.screenshot, _window.drawableSize(), _log)) {
            status = 1;
        }
        _window.Present();
        if (lastFrame) break;
        // Without vsync, or while nothing is shown, hold about 60 frames a second
        // rather than spin.
        if (options.frames == 0 && (!_window.IsPaced() || _window.IsMinimized())) {
            const float spent = static_cast<float>(SDL_GetPerformanceCounter() - now) /
                                static_cast<float>(SDL_GetPerformanceFrequency());
            // The cast drops part milliseconds: with 10 ms spent, 6.67 remain and 6 are requested.
            if (spent < kCountedFrameSeconds) SDL_Delay(static_cast<Uint32>((kCountedFrameSeconds - spent) * 1000.0f));
        }
    }
    _engine.store().Save();
    return status;
}
