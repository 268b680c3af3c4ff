/*
 * Overwrites the object's rotation each frame, so turns made elsewhere do not last.
 */
#include "presentation/AlwaysFace.h"

#include "platform/scene/Object.h"

void AlwaysFace::OnFrame() { object().transform().SetRotation(math::LookRotation(direction)); }
