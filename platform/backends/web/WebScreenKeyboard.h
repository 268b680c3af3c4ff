#pragma once
// The phone's own keyboard for the UI's focused text field. A browser shows
// its keyboard only for an element of the page that takes text, and a phone
// only when that element is focused inside the handler of a touch, so the
// page keeps a hidden <input> (transparent, touches pass through it to the
// canvas) over the focused field: a touch that presses and releases on a
// text field that takes touches focuses it in its touchend handler, before
// the frame that clicks the field runs; a field focused by code focuses it
// when it asks (enough where the browser lets a recent touch count).
//
// What is typed there (keys, the keyboard's letters, an input method's
// composed text, deletions) reaches the field through the text entry's
// queue as the difference the input's text went through; its done or Enter
// key, or the input losing the focus, ends the edit. While the input has
// the focus the page's keys go to it alone. The input's font is 16 CSS
// pixels, below which a phone zooms the page into it; a numeric field asks
// for the keyboard of digits.
//
// Make it after the canvas and let it go before: it attaches itself to the
// UI's text entry while it lives.
#include "platform/ui/ScreenKeyboard.h"

class EventSystem;
class WebCanvas;

class WebScreenKeyboard : public ScreenKeyboard {
public:
    WebScreenKeyboard(EventSystem& ui, const WebCanvas& canvas);
    ~WebScreenKeyboard() override;
    WebScreenKeyboard(const WebScreenKeyboard&) = delete;
    WebScreenKeyboard& operator=(const WebScreenKeyboard&) = delete;

    void Show(const ScreenKeyboardField& field) override;
    void Hide() override;

    // The page's callbacks.
    // Whether a text field that takes touches lies under a point of the
    // canvas, in CSS pixels from its top-left.
    bool IsTextFieldAt(double cssX, double cssY) const;
    // The input's text lost its last `deletes` characters, then got `typed` (UTF-8).
    void OnTyped(int deletes, const char* typed);
    // Its done or Enter key, or it lost the focus.
    void OnDone();

private:
    EventSystem& _ui;
    const WebCanvas& _canvas;
};
