/*
 * Hands the light to the renderer on enabling and withdraws it on disabling.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/engine/Engine.h"

void DirectionalLight::OnEnabledInHierarchy() { engine().renderer().Add(*this); }

void DirectionalLight::OnDisabledInHierarchy() { engine().renderer().Remove(*this); }
