#pragma once
// The game's canvas in the page (the element "#canvas", laid out by the
// page to fill the window): a WebGL2 context (multisampled on screens of
// pixel ratio below 2), a drawing buffer of the canvas's CSS size times the
// device pixel ratio (followed when the window resizes), the mouse (left
// button) and the first finger as the primary pointer, and typed keys for
// the UI's text entry (but those typed into an element of the page that
// takes text, which keeps them). Pointer positions reach the engine's input in
// drawing-buffer pixels from the bottom-left, as do the buffer's size and
// the page's safe-area insets (the padding of its "#safe-area" element).
#include <optional>

#include "platform/input/Input.h"
#include "platform/math/Math.h"

class Log;
class TextEntry;

class WebCanvas {
public:
    static constexpr const char* kSelector = "#canvas";

    // Makes the WebGL2 context current and starts listening. Without WebGL2
    // it logs the reason once and IsOpen() is false.
    WebCanvas(Input& input, TextEntry& textEntry, Log& log);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    bool IsOpen() const { return _context != 0; }

    // Follows the window's size and tells the input; call once per frame.
    void Update();
    // The drawing buffer's size in pixels.
    math::Vec2 drawableSize() const { return _pixels; }
    // A rectangle of the screen (pixels from the bottom-left) in CSS pixels of
    // the page from the canvas's top-left: x, y, width, height.
    math::Vec4 CssRect(math::Vec2 bottomLeft, math::Vec2 topRight) const;
    // A point of the page in CSS pixels from the canvas's top-left, on the screen.
    math::Vec2 ScreenPoint(double cssX, double cssY) const;

    // html5 callbacks.
    void OnPointer(Input::EventKind kind, double cssX, double cssY);
    void OnTouches(int eventType, const struct EmscriptenTouchEvent& event);
    // A pressed key by its name; false when it is not one the text entry takes.
    bool OnKey(const char* key);

private:
    Input& _input;
    TextEntry& _textEntry;
    int _context = 0;
    math::Vec2 _css{1.0f};     // the canvas's CSS size
    math::Vec2 _pixels{1.0f};  // its drawing buffer
    bool _insetsRead = false;  // the safe-area insets, read at the first update and on every resize
    std::optional<int> _primaryFinger;  // the touch that acts as the pointer
};
