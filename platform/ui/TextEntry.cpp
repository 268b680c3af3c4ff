/*
 * Edits wait in a queue until ApplyQueued replays them on whichever field has the focus at that
 * moment. Focus changes first end the old edit and only then update the keyboard, so an
 * end-of-edit handler can move the focus without the keyboard being hidden in between.
 */
#include "platform/ui/TextEntry.h"

#include <utility>

#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenKeyboard.h"
#include "platform/ui/TextField.h"

namespace {

ScreenKeyboardField KeyboardFieldOf(const TextField& field) {
    ScreenKeyboardField view{.text = field.text(), .isNumeric = field.isNumeric};
    if (const RectTransform* rect = RectTransform::Of(field.object())) {
        // Starts inverted so that the first corner replaces both bounds; the result also encloses
        // a rotated element.
        view.bottomLeft = math::Vec2(1e30f);
        view.topRight = math::Vec2(-1e30f);
        for (const math::Vec2 corner : rect->ScreenCorners()) {
            view.bottomLeft = glm::min(view.bottomLeft, corner);
            view.topRight = glm::max(view.topRight, corner);
        }
    }
    return view;
}

}  // namespace

void TextEntry::QueueText(std::string text) { _queued.push_back({EditKind::Text, std::move(text)}); }

void TextEntry::QueueDeleteBackward() { _queued.push_back({EditKind::DeleteBackward, {}}); }

void TextEntry::QueueSubmit() { _queued.push_back({EditKind::Submit, {}}); }

void TextEntry::Focus(TextField& field) {
    // Focusing the same field again must not end its edit.
    if (focused() == &field) return;
    EndEdit();
    _focused = MakeRef(field);
    UpdateKeyboard();
}

void TextEntry::Unfocus() {
    EndEdit();
    UpdateKeyboard();
}

void TextEntry::EndEdit() {
    TextField* field = focused();
    // Cleared before the event, so a handler that calls Unfocus on the field does not end the edit
    // twice.
    _focused.Reset();
    if (field != nullptr) field->onEndEdit.Invoke(field->text());
}

void TextEntry::ApplyQueued() {
    if (_queued.empty()) return;
    // Taken out first, so a handler that queues an edit does not change the vector being walked.
    const std::vector<Edit> edits = std::exchange(_queued, {});
    for (const Edit& edit : edits) {
        // Looked up for each edit because the one before may have moved the focus: in Text,
        // Submit, Text the last is dropped unless a handler focused another field.
        TextField* field = focused();
        if (field == nullptr) continue;
        switch (edit.kind) {
            case EditKind::Text: field->Type(edit.text); break;
            case EditKind::DeleteBackward: field->DeleteBackward(); break;
            case EditKind::Submit: Unfocus(); break;
        }
    }
}

void TextEntry::FollowFocus() { UpdateKeyboard(); }

void TextEntry::AttachKeyboard(ScreenKeyboard& keyboard) {
    _keyboard = &keyboard;
    _keyboardShown = false;
    UpdateKeyboard();
}

void TextEntry::DetachKeyboard(ScreenKeyboard& keyboard) {
    if (_keyboard == &keyboard) _keyboard = nullptr;
}

void TextEntry::UpdateKeyboard() {
    if (_keyboard == nullptr) return;
    if (const TextField* field = focused()) {
        _keyboard->Show(KeyboardFieldOf(*field));
        _keyboardShown = true;
    } else if (_keyboardShown) {
        // Hide is thus called once per showing, not on every pass without a focus.
        _keyboardShown = false;
        _keyboard->Hide();
    }
}
