#pragma once
// The headless screen keyboard: it keeps whether a phone's keyboard would
// be up now, and for which field.
#include <string>

#include "platform/ui/ScreenKeyboard.h"

class ScreenKeyboardRecorder : public ScreenKeyboard {
public:
    // A copy of what Show was last told.
    struct Field {
        math::Vec2 bottomLeft{0.0f};
        math::Vec2 topRight{0.0f};
        std::string text;
        bool isNumeric = false;
    };

    void Show(const ScreenKeyboardField& field) override {
        _shown = true;
        _field = {field.bottomLeft, field.topRight, std::string(field.text), field.isNumeric};
    }
    void Hide() override { _shown = false; }

    bool isShown() const { return _shown; }
    const Field& field() const { return _field; }  // the last one shown

private:
    bool _shown = false;
    Field _field;
};
