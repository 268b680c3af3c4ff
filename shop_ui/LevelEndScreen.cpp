/*
 * Fades a panel and its continue button in and, on a press, hides both and restarts the level.
 * ShowAfterSeconds goes through the virtual Show and the restart through the virtual director(),
 * so a derived screen can replace either without touching the rest.
 */
#include "shop_ui/LevelEndScreen.h"

#include "core/GameDirector.h"
#include "core/SceneReference.h"
#include "shop_ui/CanvasHelper.h"

namespace {

PanelGroup& Panel(PanelGroup* reference, const char* field) { return Referenced(reference, "LevelEndScreen", field); }

}  // namespace

Routine LevelEndScreen::ShowAfterSeconds(float delay, float buttonDelay) {
    co_await WaitGameSeconds{delay};
    Show(buttonDelay);
}

void LevelEndScreen::Show(float delay) {
    ShowPanel();
    ShowContinueButton(delay);
}

void LevelEndScreen::PressedTapToContinue() {
    Hide();
    director().RestartLevel();
}

// A Show made before the first frame is undone here, so showing has to come later.
void LevelEndScreen::OnBeforeFirstFrame() { Hide(); }

void LevelEndScreen::ShowPanel() { CanvasHelper::Show(Panel(canvasGroup, "canvasGroup"), 0.5f, 0.0f); }

void LevelEndScreen::ShowContinueButton(float delay) {
    CanvasHelper::Show(Panel(tapToContinueButtonCanvasGroup, "tapToContinueButtonCanvasGroup"), 0.25f, delay);
}

GameDirector& LevelEndScreen::director() {
    return Referenced(GameDirector::instance(), "LevelEndScreen", "GameDirector.instance");
}

void LevelEndScreen::Hide() {
    CanvasHelper::Hide(Panel(canvasGroup, "canvasGroup"));
    CanvasHelper::Hide(Panel(tapToContinueButtonCanvasGroup, "tapToContinueButtonCanvasGroup"));
}
