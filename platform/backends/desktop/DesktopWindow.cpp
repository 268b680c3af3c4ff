/*
 * Opens an SDL window with its GL context and turns SDL's event queue into engine input. The
 * sample count has to be chosen before the window exists, so opening may take a second attempt
 * without multisampling. Each Poll drains the queue, sends pointer events through one conversion
 * to drawable pixels, and finishes by passing on the screen size. If opening fails the context
 * stays null, which is what IsOpen tests.
 */
#include "platform/backends/desktop/DesktopWindow.h"

#include <string>

#include "platform/render/gl/GlMultisampling.h"
#include "platform/services/Log.h"
#include "platform/ui/TextEntry.h"

namespace {

// Sets both handles, or on failure leaves the window null so that the caller can try again. The
// attributes come first because SDL reads them when it creates the window and context.
bool OpenContext(SDL_Window*& window, SDL_GLContext& context, const DesktopWindow::Options& options, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return false;
    context = SDL_GL_CreateContext(window);
    if (context) return true;
    // The window goes too: it was made for this sample count, so another attempt needs a new one.
    SDL_DestroyWindow(window);
    window = nullptr;
    return false;
}

void CloseContext(SDL_Window*& window, SDL_GLContext& context) {
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    // Cleared so that the destructor does not free them again if reopening fails.
    context = nullptr;
    window = nullptr;
}

}  // namespace

DesktopWindow::DesktopWindow(const Options& options, Log& log) : _log(log) {
    // Touches are handled as touches; SDL must not also turn them into mouse events.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // And the other way round, or one mouse press could also arrive as a finger and be queued
    // twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _log.Write(std::string("desktop: no video: ") + SDL_GetError());
        return;
    }
    if (!OpenWindow(options)) {
        _log.Write(std::string("desktop: no OpenGL 3.3 core context: ") + SDL_GetError());
        return;
    }
    if (!options.vsync) {
        // `_paced` stays false here, which tells the main loop to hold the frame rate itself.
        SDL_GL_SetSwapInterval(0);
    } else if (SDL_GL_SetSwapInterval(1) == 0) {
        _paced = true;
    } else {
        _log.Write(std::string("desktop: no vsync (") + SDL_GetError() + "); frames are paced by the clock");
    }
}

bool DesktopWindow::OpenWindow(const Options& options) {
    // Without multisampling when the driver refuses it.
    int samples = gl::kGpuSamples;
    if (!OpenContext(_window, _context, options, samples)) {
        samples = 0;
        if (!OpenContext(_window, _context, options, samples)) return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    // The renderer is known only once a context exists, and a window's
    // samples are fixed when it is made: a software rasteriser gets a new
    // window without them.
    if (samples == 0 || gl::SamplesForCurrentContext() > 0) return true;
    // Reached only when samples were requested and the context reports none.
    CloseContext(_window, _context);
    if (!OpenContext(_window, _context, options, 0)) return false;
    SDL_GL_MakeCurrent(_window, _context);
    return true;
}

DesktopWindow::~DesktopWindow() {
    // The handles are checked one by one because opening may have failed; the context goes before
    // its window.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

DesktopWindow::Events DesktopWindow::Poll(Input& input, TextEntry& textEntry) {
    Events events;
    SDL_Event e;
    // Flags only ever turn on while the queue drains, so several background events in one poll are
    // reported as one.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                events.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                events.wentToBackground = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    events.wentToBackground = true;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events that SDL makes from touches carry this id. Skipping them keeps a
                // finger from counting twice, as the finger cases below already queue it.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    QueuePointer(input, e.type == SDL_MOUSEBUTTONDOWN ? Input::EventKind::Down : Input::EventKind::Up,
                                 {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                }
                break;
            case SDL_MOUSEMOTION:
                // Moves are queued whether or not a button is held.
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    QueuePointer(input, Input::EventKind::Move,
                                 {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down owns the pointer until it lifts, and the others are
                // ignored. One still resting on the screen after that does not take over; it takes
                // a new press to claim the pointer.
                if (e.type == SDL_FINGERDOWN && !_primaryFinger) _primaryFinger = e.tfinger.fingerId;
                if (!_primaryFinger || *_primaryFinger != e.tfinger.fingerId) break;
                int w = 0;
                int h = 0;
                SDL_GetWindowSize(_window, &w, &h);
                // SDL gives finger positions as a share of the window, while QueuePointer expects
                // window points: 0.5 across a window 540 wide becomes 270.
                const math::Vec2 point{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
                const Input::EventKind kind = e.type == SDL_FINGERDOWN   ? Input::EventKind::Down
                                              : e.type == SDL_FINGERUP ? Input::EventKind::Up
                                                                       : Input::EventKind::Move;
                QueuePointer(input, kind, point);
                // Released only after the Up is queued, so each claimed press gets its end.
                if (e.type == SDL_FINGERUP) _primaryFinger.reset();
                break;
            }
            case SDL_TEXTINPUT:
                textEntry.QueueText(e.text.text);
                break;
            case SDL_KEYDOWN:
                // Repeats are not filtered out, so holding Backspace keeps deleting.
                if (e.key.keysym.sym == SDLK_BACKSPACE) textEntry.QueueDeleteBackward();
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) textEntry.QueueSubmit();
                break;
            default:
                break;
        }
    }
    // Read afresh on every poll, so a resize needs no event case of its own.
    input.SetScreenSize(drawableSize());
    return events;
}

void DesktopWindow::QueuePointer(Input& input, Input::EventKind kind, math::Vec2 windowPoint) const {
    // Window points from the top-left to drawable pixels from the bottom-left.
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    const math::Vec2 pixels = drawableSize();
    // The lower bound of 1 prevents a division by zero when the window reports no size.
    const math::Vec2 scale = pixels / glm::max(math::Vec2(static_cast<float>(w), static_cast<float>(h)), math::Vec2(1.0f));
    // With a 540 x 960 window and a 1080 x 1920 drawable the scale is 2, so point (100, 200)
    // becomes pixel (200, 1920 - 400 = 1520).
    input.Queue(kind, {windowPoint.x * scale.x, pixels.y - windowPoint.y * scale.y});
}

// Gives 0 x 0 when there is no window.
math::Vec2 DesktopWindow::drawableSize() const {
    int w = 0;
    int h = 0;
    if (_window) SDL_GL_GetDrawableSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void DesktopWindow::Present() { SDL_GL_SwapWindow(_window); }

bool DesktopWindow::IsMinimized() const { return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0; }
