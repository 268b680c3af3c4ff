/*
 * Each query asks the current engine's UI afresh; no pointer state is kept here between calls.
 */
#include "shop_ui/UIHelper.h"

#include "platform/engine/Engine.h"

bool UIHelper::isPointerOverUIObject() { return Engine::Current().ui().IsPointerOverUI(); }

bool UIHelper::isPointerOverTheBottom() { return Engine::Current().ui().IsPointerAboveBottomEighth(); }

bool UIHelper::isPointerOnTheBottomHalf() { return Engine::Current().ui().IsPointerInBottomHalf(); }
