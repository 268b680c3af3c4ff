#pragma once
// Stretches its element over its parent canvas less the screen's safe-area
// insets (Input::safeAreaInsets), so that what is laid out in it stays
// clear of a phone's notch, rounded corners and home bar. Backgrounds that
// should reach the screen's edges go beside it, on the canvas itself.
// It follows the insets on every frame (they change when a phone turns).
#include "platform/scene/Component.h"

class SafeArea : public Component {
public:
    void OnCreate() override;
    void OnFrame() override;

private:
    void Fit();

    bool _reported = false;  // the missing canvas, once
};
