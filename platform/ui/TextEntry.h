#pragma once
// The keyboard side of the UI: which text field has the focus, and what is
// typed into it. A backend (or a test) queues edits as they arrive; the UI
// pass applies them, in order, to the field that has the focus then. Edits
// while no field has the focus are dropped. Where the device draws its
// keyboard on the screen, the attached screen keyboard is shown while a
// field has the focus.
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

class ScreenKeyboard;
class TextField;

class TextEntry {
public:
    enum class EditKind { Text, DeleteBackward, Submit };
    struct Edit {
        EditKind kind;
        std::string text;  // the typed characters of a Text edit
    };

    // Typed characters (UTF-8); one edit, one change of the field.
    void QueueText(std::string text);
    // The key that removes the last character.
    void QueueDeleteBackward();
    // The key that ends the edit (Enter, or Done on a phone's keyboard).
    void QueueSubmit();

    // The field with the focus, or null. Valid until the end of the frame.
    TextField* focused() const { return _focused.get(); }

    // Through TextField and the event system. The previous field, if any,
    // ends its edit first; the screen keyboard stays up for the new one.
    void Focus(TextField& field);
    // Ends the edit of the focused field; the focus is gone before it hears
    // so. The screen keyboard goes unless its handlers focused another field.
    void Unfocus();
    // The UI pass: applies the queued edits. Edits queued while they are
    // applied wait for the next pass.
    void ApplyQueued();
    // The UI pass, after the pointer's clicks: shows the screen keyboard the
    // focused field as it is now, or hides it when the field went away.
    void FollowFocus();

    // The backend's keyboard, shown for each focused field from now on; one
    // at a time. It must be detached before it goes.
    void AttachKeyboard(ScreenKeyboard& keyboard);
    void DetachKeyboard(ScreenKeyboard& keyboard);
    // The edits queued for the next pass, oldest first; valid until the next
    // Queue call, DiscardQueued or ApplyQueued.
    const std::vector<Edit>& queued() const { return _queued; }
    // Drops them, for a replay that queues its own.
    void DiscardQueued() { _queued.clear(); }

private:
    // The focus goes and the field that had it hears so; the keyboard is left as it is.
    void EndEdit();
    // Shows the keyboard the focused field, or hides it when none has the focus.
    void UpdateKeyboard();

    std::vector<Edit> _queued;
    Ref<TextField> _focused;
    ScreenKeyboard* _keyboard = nullptr;  // attached by the backend; not owned
    bool _keyboardShown = false;
};
