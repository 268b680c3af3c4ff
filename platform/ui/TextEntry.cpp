/*
 * Collects keyboard edits and applies them in one pass, keeping at most one field focused.
 */
#include "platform/ui/TextEntry.h"

#include <utility>

#include "platform/scene/Object.h"
#include "platform/ui/TextField.h"

void TextEntry::QueueText(std::string text) { _queued.push_back({EditKind::Text, std::move(text)}); }

void TextEntry::QueueDeleteBackward() { _queued.push_back({EditKind::DeleteBackward, {}}); }

void TextEntry::QueueSubmit() { _queued.push_back({EditKind::Submit, {}}); }

void TextEntry::Focus(TextField& field) {
    // Focusing the same field again must not end its edit.
    if (focused() == &field) return;
    Unfocus();
    _focused = MakeRef(field);
}

void TextEntry::Unfocus() {
    TextField* field = focused();
    // Cleared before the event, so a listener that focuses another field keeps that focus.
    _focused.Reset();
    if (field != nullptr) field->onEndEdit.Invoke(field->text());
}

void TextEntry::ApplyQueued() {
    if (_queued.empty()) return;
    // The queue is emptied first, so edits queued by listeners cannot disturb this loop.
    const std::vector<Edit> edits = std::exchange(_queued, {});
    for (const Edit& edit : edits) {
        // Looked up for each edit, because a submit or a listener may have moved the focus.
        TextField* field = focused();
        if (field == nullptr) continue;
        switch (edit.kind) {
            case EditKind::Text: field->Type(edit.text); break;
            case EditKind::DeleteBackward: field->DeleteBackward(); break;
            case EditKind::Submit: Unfocus(); break;
        }
    }
}
