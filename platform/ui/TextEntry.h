#pragma once
// The keyboard side of the UI: which text field has the focus, and what is
// typed into it. A backend (or a test) queues edits as they arrive; the UI
// pass applies them, in order, to the field that has the focus then. Edits
// while no field has the focus are dropped.
#include <string>
#include <vector>

#include "platform/scene/Ref.h"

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
    // ends its edit first.
    void Focus(TextField& field);
    // Ends the edit of the focused field; the focus is gone before it hears so.
    void Unfocus();
    // The UI pass: applies the queued edits. Edits queued while they are
    // applied wait for the next pass.
    void ApplyQueued();
    // The edits queued for the next pass, oldest first; valid until the next
    // Queue call, DiscardQueued or ApplyQueued.
    const std::vector<Edit>& queued() const { return _queued; }
    // Drops them, for a replay that queues its own.
    void DiscardQueued() { _queued.clear(); }

private:
    std::vector<Edit> _queued;
    Ref<TextField> _focused;
};
