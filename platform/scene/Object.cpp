/*
 * Changes its own state first, then tells the scene, which runs any resulting steps.
 */
#include "platform/scene/Object.h"

#include "platform/scene/Scene.h"

Object::Object(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)), _transform(*this) {}

// Handles share the token, so those outliving the object read as empty.
Object::~Object() { _token->alive = false; }

bool Object::IsActiveInHierarchy() const {
    for (const Transform* t = &_transform; t != nullptr; t = t->parent()) {
        if (!t->object()._activeSelf) return false;
    }
    return true;
}

void Object::SetActive(bool active) {
    if (active == _activeSelf) return;
    _activeSelf = active;
    if (active) {
        _scene->OnActivated(*this);
    } else {
        _scene->OnDeactivated(*this);
    }
}

void Object::Attach(std::unique_ptr<Component> component) {
    // Set before the scene is told, because creation steps may run inside that call.
    component->_object = this;
    _components.push_back(std::move(component));
    _scene->OnComponentAttached(*this);
}
