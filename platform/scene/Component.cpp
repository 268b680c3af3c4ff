/*
 * Components reach transform, scene and engine through their object, so those accessors need an
 * attached component.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

Transform& Component::transform() const { return _object->transform(); }

Scene& Component::scene() const { return _object->scene(); }

Engine& Component::engine() const { return _object->scene().engine(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // Before attachment only the flag changes; the scene reads it after the creation step.
    if (_object) _object->scene().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_object->IsDestroyed() && _object->IsActiveInHierarchy();
}
