#include "shop_ui/StartUI.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "shop_ui/CanvasHelper.h"
#include "shop_ui/UIHelper.h"

namespace {

PanelGroup& PanelOf(PanelGroup* canvasGroup) {
    if (canvasGroup == nullptr) throw std::runtime_error("StartUI: canvasGroup is not set");
    return *canvasGroup;
}

}  // namespace

void StartUI::Show() { CanvasHelper::Show(PanelOf(canvasGroup), 0.1f, 0.0f); }

void StartUI::Hide() { CanvasHelper::Hide(PanelOf(canvasGroup)); }

void StartUI::OnFrame() {
    // A press counts from the frame it goes down, so a tap that comes and
    // goes within one frame still dismisses the screen.
    const Input& input = engine().input();
    const bool held = input.IsPointerDown() || input.IsPointerHeld();
    if (held && !UIHelper::isPointerOverUIObject()) Hide();
}
