#pragma once
// A one-line text input. A click gives it the focus; while it has the focus
// it takes what is typed (see TextEntry). It gives the focus up when the
// pointer goes down anywhere else, on submit, when another field takes the
// focus, or when it stops being interactable; each of these ends the edit.
// Its text label, when set, shows the text. Only typing reports a change:
// code that shows a text with SetText does not hear back from it. Where
// the device draws its keyboard on the screen, the keyboard comes up while
// the field has the focus (see ScreenKeyboard).
#include <string>
#include <string_view>

#include "platform/ui/Control.h"
#include "platform/ui/UIEvent.h"

class Label;

class TextField : public Control {
public:
    UIEvent<const std::string&> onChange;   // the new text, after each edit typed that changes it
    UIEvent<const std::string&> onEndEdit;  // the text, each time the field gives the focus up
    Label* textLabel = nullptr;              // scene reference; may be null
    bool isNumeric = false;                  // designer-set: it takes a number, so a screen keyboard shows digits

    const std::string& text() const { return _text; }
    // Shows `text`, reporting nothing.
    void SetText(std::string text);

    bool IsFocused() const;
    // Takes the focus (on a phone this opens the keyboard). Refused, with a
    // log line, while the field is not interactable.
    void Focus();
    // Gives the focus up and reports the end of the edit; nothing if it has no focus.
    void Unfocus();

    void OnCreate() override;

protected:
    void OnClick() override { Focus(); }

private:
    friend class TextEntry;
    // Edits from the keyboard, one change each.
    void Type(std::string_view typed);
    void DeleteBackward();  // the last character, a whole UTF-8 sequence
    void ChangeByTyping(std::string text);

    std::string _text;
};
