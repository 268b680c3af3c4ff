#include "platform/backends/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/services/Log.h"
#include "platform/ui/TextEntry.h"

namespace {

// OnMouse is registered for down, up and move alone, so what is neither down nor up is a move.
Input::EventKind MouseKind(int eventType) {
    if (eventType == EMSCRIPTEN_EVENT_MOUSEDOWN) return Input::EventKind::Down;
    if (eventType == EMSCRIPTEN_EVENT_MOUSEUP) return Input::EventKind::Up;
    return Input::EventKind::Move;
}

// The canvas fills the window from its top-left, so window points are canvas
// points; moves and releases are taken from the whole window, so a release
// outside the page still ends the press.
EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* canvas) {
    // The left button only; a move is the pointer's whether a button is held or not.
    if (eventType != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return EM_FALSE;
    static_cast<WebCanvas*>(canvas)->OnPointer(MouseKind(eventType), static_cast<double>(event->clientX),
                                               static_cast<double>(event->clientY));
    return EM_FALSE;
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* canvas) {
    static_cast<WebCanvas*>(canvas)->OnTouches(eventType, *event);
    return EM_TRUE;  // no page scrolling or zooming, and no mouse events made up from the touch
}

// One Unicode character: what a key that types text names itself.
bool IsOneCharacter(const char* key) {
    // The lead byte of UTF-8 tells how many bytes the character takes. "é" is C3 A9: C3 >> 5 is 6,
    // so 2 bytes are expected and 2 are there. "Tab" starts with an ASCII byte, which expects 1
    // byte but finds 3, so it is a key's name and not text.
    const size_t length = std::strlen(key);
    if (length == 0 || length > 4) return false;
    const auto lead = static_cast<unsigned char>(key[0]);
    const size_t expected = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    return length == expected;
}

// The page's "#safe-area" element is padded by the browser's safe-area
// insets; its padding in CSS pixels, left, right, top, bottom (0 without it).
EM_JS(void, ReadSafeAreaInsets, (float* out), {
  const probe = document.getElementById("safe-area");
  const style = probe ? getComputedStyle(probe) : null;
  const sides = ["paddingLeft", "paddingRight", "paddingTop", "paddingBottom"];
  sides.forEach((side, i) => { HEAPF32[(out >> 2) + i] = style ? (parseFloat(style[side]) || 0) : 0; });
});

// Returning true stops the browser's own action for a key the text entry took; other keys keep
// theirs.
EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* canvas) {
    if (event->ctrlKey || event->metaKey || event->altKey) return EM_FALSE;  // the browser's shortcuts
    return static_cast<WebCanvas*>(canvas)->OnKey(event->key) ? EM_TRUE : EM_FALSE;
}

}  // namespace

WebCanvas::WebCanvas(Input& input, TextEntry& textEntry, Log& log) : _input(input), _textEntry(textEntry) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    // Multisampling only on screens of large pixels: at a ratio of 2 or more
    // edges look smooth without it, and it would multiply the cost of every
    // one of the many pixels.
    attributes.antialias = emscripten_get_device_pixel_ratio() < 2.0 ? EM_TRUE : EM_FALSE;
    _context = emscripten_webgl_create_context(kSelector, &attributes);
    if (_context <= 0) {
        log.Write("web: no WebGL2 context (error " + std::to_string(_context) + ")");
        _context = 0;
        return;
    }
    emscripten_webgl_make_context_current(_context);
    emscripten_set_mousedown_callback(kSelector, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(kSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kSelector, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kSelector, this, EM_TRUE, OnTouch);
    // As the key bubbles up, so that a key typed into an element of the page
    // that takes text (the screen keyboard's input) can stop there.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKeyDown);
    Update();
}

WebCanvas::~WebCanvas() {
    if (_context == 0) return;
    // Removes every listener registered through html5.h, not just those of this canvas.
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(_context);
}

void WebCanvas::Update() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kSelector, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(cssWidth * ratio));
    const int height = static_cast<int>(std::lround(cssHeight * ratio));
    if (width > 0 && height > 0 && (width != static_cast<int>(_pixels.x) || height != static_cast<int>(_pixels.y))) {
        emscripten_set_canvas_element_size(kSelector, width, height);
    }
    const math::Vec2 pixels{static_cast<float>(width > 1 ? width : 1), static_cast<float>(height > 1 ? height : 1)};
    const bool resized = pixels != _pixels || !_insetsRead;
    _css = {static_cast<float>(cssWidth > 1.0 ? cssWidth : 1.0), static_cast<float>(cssHeight > 1.0 ? cssHeight : 1.0)};
    _pixels = pixels;
    _input.SetScreenSize(_pixels);
    // The insets change with the screen's shape (a phone turning), so they are read again only then.
    if (resized) {
        float css[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        ReadSafeAreaInsets(css);
        const math::Vec2 scale = _pixels / _css;
        _input.SetSafeAreaInsets({css[0] * scale.x, css[1] * scale.x, css[2] * scale.y, css[3] * scale.y});
        _insetsRead = true;
    }
}

// The y axis flips, so the top edge gives the y of the result. With 1200 x 900 pixels over 800 x
// 600 CSS pixels, (300, 150) to (600, 450) becomes x 200, y (900 - 450) * 2/3 = 300, width 200,
// height 200.
math::Vec4 WebCanvas::CssRect(math::Vec2 bottomLeft, math::Vec2 topRight) const {
    const math::Vec2 scale = _css / _pixels;
    return {bottomLeft.x * scale.x, (_pixels.y - topRight.y) * scale.y, (topRight.x - bottomLeft.x) * scale.x,
            (topRight.y - bottomLeft.y) * scale.y};
}

math::Vec2 WebCanvas::ScreenPoint(double cssX, double cssY) const {
    const math::Vec2 scale = _pixels / _css;
    return {static_cast<float>(cssX) * scale.x, _pixels.y - static_cast<float>(cssY) * scale.y};
}

void WebCanvas::OnPointer(Input::EventKind kind, double cssX, double cssY) { _input.Queue(kind, ScreenPoint(cssX, cssY)); }

bool WebCanvas::OnKey(const char* key) {
    if (std::strcmp(key, "Backspace") == 0) {
        _textEntry.QueueDeleteBackward();
    } else if (std::strcmp(key, "Enter") == 0) {
        _textEntry.QueueSubmit();
    } else if (IsOneCharacter(key)) {
        _textEntry.QueueText(key);
    } else {
        return false;
    }
    return true;
}

void WebCanvas::OnTouches(int eventType, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The event also lists fingers that did not change; handling them would queue events for a
        // finger that did nothing.
        if (!touch.isChanged) continue;
        // Only a new touch can become primary, and only while there is none. A second finger is
        // ignored, and does not take over if it is still down when the first lifts.
        if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART && !_primaryFinger) _primaryFinger = static_cast<int>(touch.identifier);
        if (!_primaryFinger || *_primaryFinger != static_cast<int>(touch.identifier)) continue;
        // A cancelled touch counts as a release, so the press does not stay held.
        const bool ends = eventType == EMSCRIPTEN_EVENT_TOUCHEND || eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        const Input::EventKind kind = eventType == EMSCRIPTEN_EVENT_TOUCHSTART ? Input::EventKind::Down
                                      : ends                                   ? Input::EventKind::Up
                                                                               : Input::EventKind::Move;
        OnPointer(kind, static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
        // Cleared after the release is queued; otherwise later touches with other identifiers
        // would be ignored.
        if (ends) _primaryFinger.reset();
    }
}
