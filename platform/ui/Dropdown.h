#pragma once
// A choice of one option from a list. A click opens the list; while it is
// open it sits above all other UI (see EventSystem). Its rows lie under
// the control's rect, the first at the top, each as wide and as high as the
// rect; choosing one closes the list. The caption label, when set, shows
// the chosen option. Only the player's choice from the list reports a
// change: code that sets the value or the options does not hear back.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/ui/Control.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

class Label;

class Dropdown : public Control {
public:
    UIEvent<int> onChange;           // the new value, after a choice from the list that changes it
    Label* captionLabel = nullptr;  // scene reference; may be null

    // Valid until the next SetOptions.
    const std::vector<std::string>& options() const { return _options; }
    // Replaces the options. A value no longer in the list becomes 0.
    void SetOptions(std::vector<std::string> options);
    // Index of the chosen option; 0 while the list is empty.
    int value() const { return _value; }
    // Shows option `value`, reporting nothing. An index outside the list is
    // logged and taken as the nearest option.
    void SetValue(int value);

    bool IsOpen() const;
    void Open();
    void Close();
    // The row of option `index`, in the control's local units.
    UIRect OptionRect(int index) const;
    // The option whose row is under `screenPoint` (pixels), if any.
    std::optional<int> OptionAt(math::Vec2 screenPoint) const;

    void OnCreate() override;

protected:
    void OnClick() override { Open(); }

private:
    friend class EventSystem;
    // The player chose option `index` (one of the list's rows).
    void Choose(int index);
    void ShowCaption();

    std::vector<std::string> _options;
    int _value = 0;
};
