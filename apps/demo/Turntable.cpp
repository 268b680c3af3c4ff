/*
 * Rotates the object and adds the same angle to a running total that is not wrapped at 360.
 */
#include "apps/demo/Turntable.h"

#include "platform/scene/Transform.h"

void Turntable::OnPhysicsStep(float step) {
    const float degrees = degreesPerSecond * step;
    transform().Rotate({0.0f, degrees, 0.0f});
    _turned += degrees;
}
