/*
 * Gives the level-end screen's restart the director referenced on this object.
 */
#include "shop_ui/EndUI.h"

#include "core/SceneReference.h"

GameDirector& EndUI::director() { return Referenced(gameDirector, "EndUI", "gameDirector"); }
