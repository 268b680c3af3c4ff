/*
 * Keeps an index into a list of option texts and mirrors the chosen text in an optional caption
 * label. Setting options or a value from code ends in ShowCaption, while a pick by the player goes
 * through Choose, which adds the change event. Whether the list is open is not stored here: the
 * engine's event system holds that, and Open, Close and IsOpen ask it.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // The choice is kept by index, not by text: with value 2, a new list of three keeps 2, a list
    // of two falls back to 0.
    if (_value >= static_cast<int>(_options.size())) _value = 0;
    ShowCaption();
}

void Dropdown::SetValue(int value) {
    // An empty list gives last = 0, so value 0 passes without a log line.
    const int last = std::max(static_cast<int>(_options.size()) - 1, 0);
    if (value < 0 || value > last) {
        engine().log().Write("ui: drop-down '" + object().name() + "' has no option " + std::to_string(value) +
                             "; it takes option " + std::to_string(std::clamp(value, 0, last)));
        value = std::clamp(value, 0, last);
    }
    _value = value;
    ShowCaption();
}

void Dropdown::Choose(int index) {
    if (index == _value) return;
    SetValue(index);
    // Invoked after the value is stored, so handlers that read value() see the new choice.
    onChange.Invoke(_value);
}

bool Dropdown::IsOpen() const { return engine().ui().openDropdown() == this; }

void Dropdown::Open() { engine().ui().OpenDropdown(*this); }

void Dropdown::Close() {
    if (IsOpen()) engine().ui().CloseDropdown();
}

namespace {

// Row `index` of the list, under the control's own rect `own`.
UIRect RowUnder(const UIRect& own, int index) {
    // With `own` from y = 100 to 140, row 0 spans 60 to 100 and row 1 spans 20 to 60.
    const float height = own.size().y;
    return {{own.min.x, own.min.y - height * static_cast<float>(index + 1)},
            {own.max.x, own.min.y - height * static_cast<float>(index)}};
}

}  // namespace

UIRect Dropdown::OptionRect(int index) const {
    const RectTransform* element = RectTransform::Of(object());
    return element != nullptr ? RowUnder(element->rect(), index) : UIRect{};
}

std::optional<int> Dropdown::OptionAt(math::Vec2 screenPoint) const {
    const RectTransform* element = RectTransform::Of(object());
    if (element == nullptr) return std::nullopt;
    const std::optional<math::Vec2> local = element->ScreenToLocal(screenPoint);
    if (!local) return std::nullopt;
    const UIRect own = element->rect();
    for (int i = 0; i < static_cast<int>(_options.size()); ++i) {
        if (RowUnder(own, i).Contains(*local)) return i;
    }
    return std::nullopt;
}

void Dropdown::OnCreate() { ShowCaption(); }

void Dropdown::ShowCaption() {
    if (captionLabel == nullptr) return;
    // The bounds check matters for an empty list, where _value is 0 but there is no element 0.
    captionLabel->text = _value < static_cast<int>(_options.size()) ? _options[static_cast<size_t>(_value)] : "";
}
