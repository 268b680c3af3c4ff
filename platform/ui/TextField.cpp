/*
 * Typed edits build a new string and pass through ChangeByTyping, which updates the text and label
 * before reporting. The focus itself is held by the engine's text entry, which calls back into the
 * private edit methods here.
 */
#include "platform/ui/TextField.h"

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"

void TextField::SetText(std::string text) {
    _text = std::move(text);
    if (textLabel != nullptr) textLabel->text = _text;
}

bool TextField::IsFocused() const { return engine().ui().textEntry().focused() == this; }

void TextField::Focus() {
    if (!IsInteractable()) {
        engine().log().Write("ui: text field '" + object().name() +
                             "' cannot take the focus while it is not interactable");
        return;
    }
    engine().ui().textEntry().Focus(*this);
}

void TextField::Unfocus() {
    // Without the check, this would end the edit of another field.
    if (IsFocused()) engine().ui().textEntry().Unfocus();
}

void TextField::OnCreate() {
    if (textLabel != nullptr) textLabel->text = _text;
}

void TextField::Type(std::string_view typed) {
    if (!typed.empty()) ChangeByTyping(_text + std::string(typed));
}

void TextField::DeleteBackward() {
    if (_text.empty()) return;
    std::string shorter = _text;
    // Continuation bytes of UTF-8 are 10xxxxxx: drop them with their lead byte.
    while (shorter.size() > 1 && (static_cast<unsigned char>(shorter.back()) & 0xC0) == 0x80) shorter.pop_back();
    // Removes the lead byte, or a plain ASCII character: for C3 A9 the loop drops A9 and this
    // drops C3. The loop leaves at least one byte, so the string is not empty here.
    shorter.pop_back();
    ChangeByTyping(std::move(shorter));
}

void TextField::ChangeByTyping(std::string text) {
    SetText(std::move(text));
    onChange.Invoke(_text);
}
