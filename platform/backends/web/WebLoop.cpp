/*
 * Drives the engine from the browser's frame callback and stops it while the page is hidden. Each
 * callback goes through Step to RunFrame, which measures the elapsed time, runs the engine and
 * draws the list it leaves. Visibility changes and the page's hide and show events both lead to
 * OnHidden and OnShown, where _paused keeps pause and resume paired however the two sources
 * overlap.
 */
#include "platform/backends/web/WebLoop.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace {

constexpr float kFirstFrameSeconds = 1.0f / 60.0f;

void Step(void* loop) { static_cast<WebLoop*>(loop)->RunFrame(); }

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* loop) {
    if (event->hidden) {
        static_cast<WebLoop*>(loop)->OnHidden();
    } else {
        static_cast<WebLoop*>(loop)->OnShown();
    }
    return EM_FALSE;
}

// pagehide comes last when a tab closes or the page is left, also where
// visibilitychange does not come (a page kept for going back, which
// pageshow brings back).
EM_JS(void, ListenForPageHideAndShow, (void* loop), {
    Module["coinboardPageHide"] = () => Module["_coinboard_web_page_hidden"](loop);
    Module["coinboardPageShow"] = (event) => {
        if (event.persisted && document.visibilityState === "visible") Module["_coinboard_web_page_shown"](loop);
    };
    window.addEventListener("pagehide", Module["coinboardPageHide"]);
    window.addEventListener("pageshow", Module["coinboardPageShow"]);
});

// removeEventListener needs the very function objects that were added, which is why they are kept
// on Module.
EM_JS(void, StopListeningForPageHideAndShow, (), {
    window.removeEventListener("pagehide", Module["coinboardPageHide"]);
    window.removeEventListener("pageshow", Module["coinboardPageShow"]);
    delete Module["coinboardPageHide"];
    delete Module["coinboardPageShow"];
});

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void coinboard_web_page_hidden(WebLoop* loop) { loop->OnHidden(); }
EMSCRIPTEN_KEEPALIVE void coinboard_web_page_shown(WebLoop* loop) { loop->OnShown(); }
}

WebLoop::WebLoop(Engine& engine, WebCanvas& canvas, Log& log) : _engine(engine), _canvas(canvas), _renderer(log) {
    _engine.haptics().AttachDevice(_haptics);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    ListenForPageHideAndShow(this);
}

// The frame callback and the listeners hold this object as a raw pointer, so they go first; the
// engine must also let go of _haptics before that member is destroyed.
WebLoop::~WebLoop() {
    emscripten_cancel_main_loop();
    StopListeningForPageHideAndShow();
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
    // In seconds: frames at 1000 and 1016 ms give 0.016.
    const float elapsed =
        _lastMilliseconds > 0.0 ? static_cast<float>((now - _lastMilliseconds) / 1000.0) : kFirstFrameSeconds;
    _lastMilliseconds = now;
    // Before the engine's frame, so that its input and the drawing below use the same buffer size.
    _canvas.Update();
    _engine.RunFrame(elapsed);
    _renderer.Draw(_engine.renderer().drawList(), _canvas.drawableSize());
    if (_afterFrame) _afterFrame();
}

void WebLoop::OnHidden() {
    // A second report of the same hiding skips the pause but saves again.
    if (!_paused) emscripten_pause_main_loop();
    _paused = true;
    _lastMilliseconds = 0.0;
    _engine.store().Save();
}

void WebLoop::OnShown() {
    if (!_paused) return;
    _paused = false;
    emscripten_resume_main_loop();
}
