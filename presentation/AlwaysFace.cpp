#include "presentation/AlwaysFace.h"

#include "platform/scene/Object.h"

void AlwaysFace::OnFrame() {
    Transform& transform = object().transform();
    // Facing the same direction again from the same placement would give the rotation it has.
    if (direction == _facedDirection && transform.worldVersion() == _facedVersion) return;
    transform.SetRotation(math::LookRotation(direction));
    _facedDirection = direction;
    _facedVersion = transform.worldVersion();
}
