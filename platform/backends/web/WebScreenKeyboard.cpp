#include "platform/backends/web/WebScreenKeyboard.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/backends/web/WebCanvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TextField.h"

namespace {

// Makes the hidden input and listens to it and to the canvas's touches.
// Its state lives in Module.coinboardKeyboard: `showing` while the game has
// a field focused (Show came, Hide did not), `text` what the game last
// heard the input hold, `pressedOnField` while a touch that went down on a
// text field is held, `focusedAhead` from a touch's focus until the game
// shows the keyboard, `place` where the input was last put.
EM_JS(void, CreateHiddenInput, (void* keyboard, const char* canvasSelector), {
    const canvas = document.querySelector(UTF8ToString(canvasSelector));
    const input = document.createElement("input");
    input.type = "text";
    input.autocomplete = "off";
    input.setAttribute("autocorrect", "off");
    input.setAttribute("autocapitalize", "off");
    input.spellcheck = false;
    input.enterKeyHint = "done";
    input.id = "coinboard-text-input";
    input.setAttribute("aria-label", "the game's focused text field");
    Object.assign(input.style, {
        position: "fixed", left: "0px", top: "0px", width: "1px", height: "1px", margin: "0", padding: "0",
        border: "0", outline: "none", opacity: "0", color: "transparent", background: "transparent",
        caretColor: "transparent", fontSize: "16px", pointerEvents: "none",
        // The page selects nothing, but an input that cannot select takes no typing on some phones.
        userSelect: "text", webkitUserSelect: "text"
    });
    document.body.appendChild(input);
    const k = {input, canvas, showing: false, text: "", pressedOnField: false, refocusing: false, composing: false, focusedAhead: false, place: ""};
    Module["coinboardKeyboard"] = k;

    const fieldAt = (touch) => Module["_coinboard_web_keyboard_field_at"](keyboard, touch.clientX, touch.clientY);
    // The input's text against what the game last heard: the characters
    // after the common start go, then the new ones come.
    k.report = () => {
        const before = Array.from(k.text);
        const after = Array.from(input.value);
        let same = 0;
        while (same < before.length && same < after.length && before[same] === after[same]) ++same;
        k.text = input.value;
        const typed = after.slice(same).join("");
        if (same === before.length && typed === "") return;
        const size = lengthBytesUTF8(typed) + 1;
        const text = _malloc(size);
        stringToUTF8(typed, text, size);
        Module["_coinboard_web_keyboard_typed"](keyboard, before.length - same, text);
        _free(text);
    };
    // Focused again even when it has the focus: a phone whose keyboard was
    // put away (a back key) brings it up only on a new focus.
    k.focus = () => {
        if (document.activeElement === input) {
            k.refocusing = true;
            input.blur();
            k.refocusing = false;
        }
        input.focus();
    };
    k.listeners = [
        [canvas, "touchstart", (event) => {
            // A focus taken ahead of a click that then did not come.
            if (!k.showing && document.activeElement === input) input.blur();
            k.focusedAhead = false;
            k.pressedOnField = event.changedTouches.length > 0 && fieldAt(event.changedTouches[0]) !== 0;
        }],
        [canvas, "touchend", (event) => {
            const onField = k.pressedOnField && event.changedTouches.length > 0 && fieldAt(event.changedTouches[0]) !== 0;
            k.pressedOnField = false;
            if (onField) {
                // Near the finger until the game says where its field is.
                const touch = event.changedTouches[0];
                input.style.left = touch.clientX + "px";
                input.style.top = touch.clientY + "px";
                k.place = "";
                k.focusedAhead = true;
                k.focus();
            } else if (!k.showing && document.activeElement === input) {
                input.blur();
            }
        }],
        [canvas, "touchcancel", () => {
            k.pressedOnField = false;
            if (!k.showing && document.activeElement === input) input.blur();
        }],
        [input, "input", k.report],
        [input, "compositionstart", () => { k.composing = true; }],
        [input, "compositionend", () => {
            k.composing = false;
            k.report();
        }],
        [input, "keydown", (event) => {
            event.stopPropagation();  // the page's own key handler would take it too
            if (event.key !== "Enter" || event.isComposing || event.keyCode === 229) return;
            event.preventDefault();
            if (k.showing) Module["_coinboard_web_keyboard_done"](keyboard);
        }],
        [input, "blur", () => {
            // A phone that scrolled the page to show the field above its keyboard may leave it scrolled.
            window.scrollTo(0, 0);
            if (k.refocusing || !k.showing) return;
            k.showing = false;
            Module["_coinboard_web_keyboard_done"](keyboard);
        }],
    ];
    // (No destructuring here: the build's script minifier does not take it.)
    for (const entry of k.listeners) entry[0].addEventListener(entry[1], entry[2], {capture: true, passive: entry[1] !== "keydown"});
});

EM_JS(void, RemoveHiddenInput, (), {
    const k = Module["coinboardKeyboard"];
    if (!k) return;
    for (const entry of k.listeners) entry[0].removeEventListener(entry[1], entry[2], {capture: true});
    k.input.remove();
    delete Module["coinboardKeyboard"];
});

// Places the input over the field (CSS pixels from the page's top-left) and,
// when the game's field has just taken the focus, gives it the field's text
// and the focus.
EM_JS(void, ShowHiddenInput, (float x, float y, float width, float height, const char* text, int numeric), {
    const k = Module["coinboardKeyboard"];
    const input = k.input;
    const place = [x, y, width, height].join(" ");
    if (place !== k.place) {
        Object.assign(input.style, {left: x + "px", top: y + "px", width: width + "px", height: height + "px"});
        k.place = place;
    }
    const mode = numeric ? "numeric" : "text";
    if (input.inputMode !== mode) input.inputMode = mode;
    const shown = UTF8ToString(text);
    k.focusedAhead = false;
    if (!k.showing) {
        k.showing = true;
        input.value = shown;
        k.text = shown;
        if (document.activeElement !== input) input.focus();
        input.setSelectionRange(shown.length, shown.length);
    } else if (shown !== k.text && !k.composing) {
        // Set by code: the input starts again from it.
        input.value = shown;
        k.text = shown;
    }
});

// A touch on a text field keeps the keyboard up, as the field it focuses
// (in a frame to come, or later in this one) will show it again.
EM_JS(void, HideHiddenInput, (), {
    const k = Module["coinboardKeyboard"];
    k.showing = false;
    if (!k.pressedOnField && !k.focusedAhead && document.activeElement === k.input) k.input.blur();
});

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int coinboard_web_keyboard_field_at(const WebScreenKeyboard* keyboard, double cssX, double cssY) {
    return keyboard->IsTextFieldAt(cssX, cssY) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void coinboard_web_keyboard_typed(WebScreenKeyboard* keyboard, int deletes, const char* typed) {
    keyboard->OnTyped(deletes, typed);
}

EMSCRIPTEN_KEEPALIVE void coinboard_web_keyboard_done(WebScreenKeyboard* keyboard) { keyboard->OnDone(); }

}  // extern "C"

WebScreenKeyboard::WebScreenKeyboard(EventSystem& ui, const WebCanvas& canvas) : _ui(ui), _canvas(canvas) {
    CreateHiddenInput(this, WebCanvas::kSelector);
    _ui.textEntry().AttachKeyboard(*this);
}

WebScreenKeyboard::~WebScreenKeyboard() {
    _ui.textEntry().DetachKeyboard(*this);
    RemoveHiddenInput();
}

void WebScreenKeyboard::Show(const ScreenKeyboardField& field) {
    const math::Vec4 css = _canvas.CssRect(field.bottomLeft, field.topRight);
    ShowHiddenInput(css.x, css.y, css.z, css.w, std::string(field.text).c_str(), field.isNumeric ? 1 : 0);
}

void WebScreenKeyboard::Hide() { HideHiddenInput(); }

bool WebScreenKeyboard::IsTextFieldAt(double cssX, double cssY) const {
    if (_ui.openDropdown() != nullptr) return false;  // its list takes the press
    const auto* field = dynamic_cast<const TextField*>(_ui.Raycast(_canvas.ScreenPoint(cssX, cssY)).control);
    return field != nullptr && field->IsInteractable();
}

void WebScreenKeyboard::OnTyped(int deletes, const char* typed) {
    TextEntry& entry = _ui.textEntry();
    for (int i = 0; i < deletes; ++i) entry.QueueDeleteBackward();
    if (*typed != '\0') entry.QueueText(typed);
}

void WebScreenKeyboard::OnDone() { _ui.textEntry().QueueSubmit(); }
