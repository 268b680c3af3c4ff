/*
 * Gives a level object its director when it is created and stores the width it is told.
 */
#include "level/InteractableLevelObject.h"

#include "core/GameDirector.h"

void InteractableLevelObject::OnCreate() { gameDirector = GameDirector::instance(); }

void InteractableLevelObject::UpdateWidth(float updatedWidth) { width = updatedWidth; }
