#include "shop_ui/StartUI.h"

#include "core/SceneReference.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/PanelGroup.h"
#include "shop_ui/CanvasHelper.h"
#include "shop_ui/UIHelper.h"

void StartUI::Show() { CanvasHelper::Show(Referenced(canvasGroup, "StartUI", "canvasGroup"), 0.1f, 0.0f); }

void StartUI::Hide() { CanvasHelper::Hide(Referenced(canvasGroup, "StartUI", "canvasGroup")); }

bool StartUI::IsShown() const {
    return Referenced(canvasGroup, "StartUI", "canvasGroup").object().IsActiveInHierarchy();
}

void StartUI::OnFrame() {
    // A press counts from the frame it goes down, so a tap that comes and
    // goes within one frame still dismisses the screen.
    const Input& input = engine().input();
    const bool held = input.IsPointerDown() || input.IsPointerHeld();
    if (held && !UIHelper::isPointerOverUIObject()) Hide();
}
