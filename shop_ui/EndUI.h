#pragma once
// A plain level-end screen that restarts through the director it is given
// rather than the scene's.
#include "shop_ui/LevelEndScreen.h"

class EndUI : public LevelEndScreen {
public:
    GameDirector* gameDirector = nullptr;  // scene reference

protected:
    GameDirector& director() override;
};
