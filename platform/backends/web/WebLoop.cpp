/*
 * Drives the engine from the browser's frame callback and saves the store when the page is hidden.
 * Start registers Step, which calls RunFrame with the loop as its argument; visibilitychange and
 * pagehide both lead to OnHidden. The browser holds a raw pointer to the loop until the destructor
 * withdraws it.
 */
#include "platform/backends/web/WebLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace {

// Stands in for the elapsed time of the first frame, which has no earlier one to measure from.
constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

void Step(void* loop) { static_cast<WebLoop*>(loop)->RunFrame(); }

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* loop) {
    if (event->hidden) static_cast<WebLoop*>(loop)->OnHidden();
    return EM_FALSE;
}

// pagehide comes last when a tab closes or the page is left, also where
// visibilitychange does not come (a page kept for going back).
EM_JS(void, ListenForPageHide, (void* loop), {
    Module["coinboardPageHide"] = () => Module["_coinboard_web_page_hidden"](loop);
    window.addEventListener("pagehide", Module["coinboardPageHide"]);
});

// Removing a listener takes the same function object that was added, which is why it is kept on
// Module.
EM_JS(void, StopListeningForPageHide, (), {
    window.removeEventListener("pagehide", Module["coinboardPageHide"]);
    delete Module["coinboardPageHide"];
});

}  // namespace

// Exported under a plain C name so that the script can call it with a leading underscore.
extern "C" EMSCRIPTEN_KEEPALIVE void coinboard_web_page_hidden(WebLoop* loop) { loop->OnHidden(); }

WebLoop::WebLoop(Engine& engine, WebCanvas& canvas, Log& log) : _engine(engine), _canvas(canvas), _renderer(log) {
    _engine.haptics().AttachDevice(_haptics);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    ListenForPageHide(this);
}

// Callbacks are withdrawn and the device detached while the members they use still exist.
WebLoop::~WebLoop() {
    emscripten_cancel_main_loop();
    StopListeningForPageHide();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    _engine.haptics().DetachDevice(_haptics);
}

void WebLoop::Start(std::function<void()> afterFrame) {
    _afterFrame = std::move(afterFrame);
    // 0 frames a second: the browser's own pace (requestAnimationFrame).
    emscripten_set_main_loop_arg(Step, this, 0, EM_FALSE);
}

void WebLoop::RunFrame() {
    const double now = emscripten_get_now();
    const float elapsed =
        _lastMilliseconds > 0.0 ? static_cast<float>((now - _lastMilliseconds) / 1000.0) : kFirstFrameSeconds;
    _lastMilliseconds = now;
    // The size comes first, so the engine's frame and the drawing agree on it.
    _canvas.Update();
    _engine.RunFrame(elapsed);
    _renderer.Draw(_engine.renderer().drawList(), _canvas.drawableSize());
    if (_afterFrame) _afterFrame();
}

// Closing a tab can bring both events, so this may run twice in a row.
void WebLoop::OnHidden() { _engine.store().Save(); }
