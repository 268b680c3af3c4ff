#pragma once
// The level-failed screen: the shared panel and continue button, restarting
// through the scene's director.
#include "shop_ui/LevelEndScreen.h"

class FailUI : public LevelEndScreen {};
