#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/RequiredReferences.h"

Scene::Scene(Engine& engine, int buildIndex) : _engine(&engine), _buildIndex(buildIndex) {}

Scene::~Scene() {
    for (auto& object : _objects) MarkDestroyed(*object);
    // Disabled steps may create objects; index loop.
    for (size_t i = 0; i < _objects.size(); ++i) {
        if (_objects[i]->transform().parent() == nullptr) TellActiveAndEnabledBelow(*_objects[i]);
    }
    // Children go with their roots; removing in creation order keeps the
    // destroyed steps in creation order too.
    for (auto& object : _objects) {
        for (auto& component : object->_components) {
            if (component->_created) Call(*component, "destroyed step", [&] { component->OnDestroyed(); });
        }
        _engine->OnObjectRemoved(*object);
    }
    _physicsSteps.clear();
    _frameSteps.clear();
    _awaitingStart.clear();
    _objects.clear();
}

template <typename Step>
void Scene::Call(Component& component, const char* stepName, Step&& step) {
    // A failing callback stops its own operation, not the frame.
    try {
        step();
    } catch (const std::exception& error) {
        _engine->log().Write(std::string("scene: ") + component.object().name() + ", " + stepName + ": " +
                             error.what());
    }
}

Object& Scene::Create(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& object = *_objects.back();
    if (parent) object.transform().SetParent(parent, false);
    return object;
}

void Scene::Destroy(Object& object) {
    if (object._destroyed) return;
    MarkDestroyed(object);
    _destroyQueue.push_back(&object);
    TellActiveAndEnabledBelow(object);
}

void Scene::MarkDestroyed(Object& object) {
    object._destroyed = true;
    for (Transform* child : object.transform().children()) MarkDestroyed(child->object());
}

Object* Scene::Find(std::string_view name) const {
    for (const auto& object : _objects) {
        if (!object->_destroyed && object->name() == name) return object.get();
    }
    return nullptr;
}

Object* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : _objects) {
        if (!object->_destroyed && object->tag() == tag) return object.get();
    }
    return nullptr;
}

Scene::AssemblyScope::AssemblyScope(Scene& scene) : _scene(scene) { ++_scene._assemblyDepth; }

Scene::AssemblyScope::~AssemblyScope() {
    if (--_scene._assemblyDepth == 0) _scene.RunPendingCreation();
}

void Scene::MarkLoaded() {
    _loaded = true;
    // Every object made while the scene was assembled waits here, so all of
    // their creation steps run before any before-first-frame step.
    for (auto& object : _objects) _pendingCreation.push_back(object.get());
    RunPendingCreation();
}

void Scene::OnComponentAttached(Object& object) {
    if (!_loaded || _assemblyDepth > 0) {
        _pendingCreation.push_back(&object);
        return;
    }
    RunCreationSteps(object);
}

void Scene::OnActivated(Object& object) {
    if (!_loaded || _assemblyDepth > 0) {
        _pendingCreation.push_back(&object);
    } else {
        RunCreationSteps(object);
    }
    // Components created earlier are told now, even while new ones wait.
    TellActiveAndEnabledBelow(object);
}

void Scene::RunPendingCreation() {
    if (!_loaded) return;
    // Creation steps may create objects of their own; take them as they come.
    for (size_t i = 0; i < _pendingCreation.size(); ++i) RunCreationSteps(*_pendingCreation[i]);
    _pendingCreation.clear();
}

bool Scene::LacksRequiredReferences(const Component& component) {
    RequiredReferences references;
    component.DeclareRequiredReferences(references);
    for (const std::string_view field : references.missing()) {
        _engine->log().Write("scene: " + component.object().name() + ": " + std::string(field) +
                             " is not set; the component does not run");
    }
    return !references.missing().empty();
}

void Scene::RunCreationSteps(Object& root) {
    if (root._destroyed || !root.IsActiveInHierarchy()) return;
    // Index loops: a creation step may add components or children.
    for (size_t i = 0; i < root._components.size(); ++i) {
        Component& component = *root._components[i];
        if (component._created || component._refused) continue;
        if (LacksRequiredReferences(component)) {
            component._refused = true;
            continue;
        }
        component._created = true;
        component._creationSerial = _nextCreationSerial++;
        if (component._hasPhysicsStep) _physicsSteps.push_back(&component);
        if (component._hasFrameStep) _frameSteps.push_back(&component);
        Call(component, "creation step", [&] { component.OnCreate(); });
        TellActiveAndEnabled(component);
        if (root._destroyed || !root.IsActiveInHierarchy()) return;
    }
    for (int i = 0; i < root.transform().childCount(); ++i) {
        RunCreationSteps(root.transform().GetChild(i).object());
    }
}

void Scene::TellActiveAndEnabled(Component& component) {
    if (!component._created) return;
    const bool now = component.IsActiveAndEnabled();
    if (now == component._activeAndEnabled) return;
    component._activeAndEnabled = now;
    if (now) {
        if (!component._started) QueueStart(component);
        Call(component, "enabled step", [&] { component.OnEnabledInHierarchy(); });
    } else {
        Call(component, "disabled step", [&] { component.OnDisabledInHierarchy(); });
    }
}

void Scene::TellActiveAndEnabledBelow(Object& root) {
    // Index loops: a step may add components or children.
    for (size_t i = 0; i < root._components.size(); ++i) TellActiveAndEnabled(*root._components[i]);
    for (int i = 0; i < root.transform().childCount(); ++i) {
        TellActiveAndEnabledBelow(root.transform().GetChild(i).object());
    }
}

void Scene::QueueStart(Component& component) {
    if (!_awaitingStart.empty() && _awaitingStart.back()->_creationSerial > component._creationSerial) {
        _awaitingStartUnsorted = true;
    }
    _awaitingStart.push_back(&component);
}

void Scene::RunBeforeFirstFrameSteps() {
    if (_awaitingStartUnsorted) {
        std::stable_sort(_awaitingStart.begin(), _awaitingStart.end(), [](const Component* a, const Component* b) {
            return a->_creationSerial < b->_creationSerial;
        });
        _awaitingStartUnsorted = false;
    }
    // Before-first-frame steps may create or activate components that start
    // this frame too; they join the end of the queue. A component queued
    // twice (active, inactive, active again) starts at its first entry, and
    // one that stopped being active waits until it is queued again.
    for (size_t i = 0; i < _awaitingStart.size(); ++i) {
        Component* component = _awaitingStart[i];
        if (component->_started || !component->_activeAndEnabled) continue;
        component->_started = true;
        Call(*component, "before-first-frame step", [&] { component->OnBeforeFirstFrame(); });
    }
    _awaitingStart.clear();
    _awaitingStartUnsorted = false;
}

// The passes read each component's flag as last told instead of walking its
// parents; the scene tells it at every change that can flip it.
void Scene::RunPhysicsSteps(float step) {
    const size_t count = _physicsSteps.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _physicsSteps[i];
        assert(component->_activeAndEnabled == component->IsActiveAndEnabled());
        if (component->_started && component->_activeAndEnabled) {
            Call(*component, "physics step", [&] { component->OnPhysicsStep(step); });
        }
    }
}

void Scene::RunFrameSteps() {
    const size_t count = _frameSteps.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _frameSteps[i];
        assert(component->_activeAndEnabled == component->IsActiveAndEnabled());
        if (component->_started && component->_activeAndEnabled) {
            Call(*component, "frame step", [&] { component->OnFrame(); });
        }
    }
}

void Scene::DispatchTriggerContact(Object& receiver, Collider& other) {
    if (receiver._destroyed) return;
    for (size_t i = 0; i < receiver._components.size(); ++i) {
        Component& component = *receiver._components[i];
        if (component._created && component.IsActiveAndEnabled()) {
            Call(component, "trigger contact", [&] { component.OnTriggerContactBegin(other); });
        }
    }
}

void Scene::RemoveDestroyed() {
    // Destroyed steps may destroy more objects; those go in this pass too.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) Remove(*_destroyQueue[i]);
    if (_destroyQueue.empty()) return;
    _destroyQueue.clear();
    auto gone = [](const Component* c) { return c->_object->_destroyed; };
    std::erase_if(_physicsSteps, gone);
    std::erase_if(_frameSteps, gone);
    std::erase_if(_awaitingStart, gone);
    std::erase_if(_pendingCreation, [](const Object* o) { return o->_destroyed; });
    std::erase_if(_objects, [](const std::unique_ptr<Object>& o) { return o->_destroyed; });
}

void Scene::Remove(Object& object) {
    if (!object._token->alive) return;  // went earlier with its parent
    // Children go first: a parent outlives everything below it.
    while (object.transform().childCount() > 0) {
        Object& child = object.transform().GetChild(object.transform().childCount() - 1).object();
        child.transform().Detach();
        Remove(child);
    }
    for (auto& component : object._components) {
        if (component->_created) Call(*component, "destroyed step", [&] { component->OnDestroyed(); });
    }
    object.transform().Detach();
    object._token->alive = false;
    _engine->OnObjectRemoved(object);
}
