#pragma once
// What the three level-end screens share: a panel and a separate
// tap-to-continue button that fades in after it. Both start hidden; the
// continue button hides them and restarts the level through the director.
// Panel fades run on real time, the wait before a show on the game clock.
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

class PanelGroup;
class GameDirector;

class LevelEndScreen : public Component {
public:
    // Scene references.
    PanelGroup* canvasGroup = nullptr;                     // the screen's panel
    PanelGroup* tapToContinueButtonCanvasGroup = nullptr;  // the continue button

    // For the caller to run on this screen (Scheduler::StartRoutine): waits
    // `delay` game seconds, then shows the screen as Show(buttonDelay) does.
    Routine ShowAfterSeconds(float delay, float buttonDelay);
    // Fades the panel in over 0.5 s at once and the continue button over
    // 0.25 s after `delay` real seconds.
    virtual void Show(float delay);
    // Bound to the continue button: hides both at once, then restarts the level.
    void PressedTapToContinue();

    void OnBeforeFirstFrame() override;

protected:
    void ShowPanel();
    void ShowContinueButton(float delay);
    // The director whose RestartLevel the continue button calls.
    virtual GameDirector& director();

private:
    void Hide();
};
