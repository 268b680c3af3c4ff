#pragma once
// The start screen, shown at each level set-up. The first touch that does
// not begin over a UI element hides it; a touch held on a button hides it
// as soon as it moves off every UI element. Hidden, the screen's object is
// inactive, so it checks nothing until it is shown again.
#include "platform/scene/Component.h"

class GameDirector;
class PanelGroup;

class StartUI : public Component {
public:
    GameDirector* gameDirector = nullptr;  // scene reference, which no operation here uses
    PanelGroup* canvasGroup = nullptr;     // scene: the start screen's panel, on this object or above it

    // Fades in over 0.1 real seconds.
    void Show();

    void OnFrame() override;

private:
    void Hide();
};
