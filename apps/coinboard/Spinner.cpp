/*
 * Rotates its object on each physics step by speed times step length.
 */
#include "apps/coinboard/Spinner.h"

#include "platform/scene/Transform.h"

void Spinner::OnPhysicsStep(float step) { transform().Rotate({0.0f, degreesPerSecond * step, 0.0f}); }
