#pragma once
// What a backend implements when its player types on a keyboard the device
// draws on the screen (a phone's), which comes up only when the device is
// asked. The UI's text entry asks it to show when a text field takes the
// focus and to hide when the field gives it up; what the player types on
// it comes back through the text entry's queue, as hardware keys do, and
// its done key is a submit. A front end with hardware keys only attaches
// none.
#include <string_view>

#include "platform/math/Math.h"

// The focused field as the keyboard sees it. Valid during the call only.
struct ScreenKeyboardField {
    math::Vec2 bottomLeft{0.0f};  // its place on the screen, in pixels from the bottom-left
    math::Vec2 topRight{0.0f};
    std::string_view text;        // what it shows now
    bool isNumeric = false;       // a number: a keyboard of digits suits it
};

class ScreenKeyboard {
public:
    virtual ~ScreenKeyboard() = default;

    // A field took the focus; then again on every UI pass while it keeps it,
    // so that the keyboard can follow the field's place and a text that code
    // set.
    virtual void Show(const ScreenKeyboardField& field) = 0;
    // The focused field gave the focus up.
    virtual void Hide() = 0;
};
