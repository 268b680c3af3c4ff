/*
 * Interactability is worked out afresh on each call; nothing is cached here.
 */
#include "platform/ui/Control.h"

#include "platform/scene/Object.h"
#include "platform/ui/PanelGroup.h"

bool Control::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupState::Of(object()).interactable;
}
