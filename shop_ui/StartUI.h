#pragma once
// The start screen, shown at each level set-up. The first touch that does
// not begin over a UI element hides it; a touch held on a button hides it
// as soon as it moves off every UI element; the director also hides it at
// the first purchase. Hidden, the screen's object is inactive, so it checks
// nothing until it is shown again.
//
// While it is up it is the one instruction on the screen: the tutorial and
// the tap-to-speed hint wait for it to go.
#include "core/IStartScreen.h"
#include "platform/scene/Component.h"

class GameDirector;
class PanelGroup;

class StartUI : public Component, public IStartScreen {
public:
    GameDirector* gameDirector = nullptr;  // scene reference, which no operation here uses
    PanelGroup* canvasGroup = nullptr;     // scene: the start screen's panel, on this object or above it

    // Fades in over 0.1 real seconds.
    void Show() override;
    // At once.
    void Hide() override;
    // Up, or on its way in: the screen's object is active. It is from the
    // scene's start, before the set-up fades it in.
    bool IsShown() const override;

    void OnFrame() override;
};
