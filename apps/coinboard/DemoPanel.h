#pragma once
// The demo's bottom panel: its button clicks, fades the panel out and, a
// moment later, back in (on real time, as the game's panels fade), and a
// hand bobs over the button to invite the press.
#include "platform/scene/Component.h"

class AudioSource;
class Button;
class PanelGroup;
class RectTransform;

class DemoPanel : public Component {
public:
    PanelGroup* panel = nullptr;  // scene references
    Button* button = nullptr;
    RectTransform* hand = nullptr;
    AudioSource* click = nullptr;

    void OnCreate() override;
    void OnBeforeFirstFrame() override;

private:
    void Pressed();
};
