#pragma once
// Behaviour attached to a scene object. The engine calls the steps below;
// a component overrides those it needs. Components are made only through
// Object::AddComponent and are owned by their object.
#include <cstdint>
#include <string_view>

class Object;
class Transform;
class Scene;
class Engine;
class Collider;
class RequiredReferences;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *_object; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy and not destroyed.
    bool IsActiveAndEnabled() const;

    // The scene references this component cannot run without (see
    // RequiredReferences); asked once, just before the creation step.
    virtual void DeclareRequiredReferences(RequiredReferences& references) const { (void)references; }
    // Creation step: once, when the object is first active in the hierarchy.
    virtual void OnCreate() {}
    // Before-first-frame step: once, at the start of the first frame in which
    // the component is active and enabled; after every creation step of a load.
    virtual void OnBeforeFirstFrame() {}
    // Physics step: every fixed step, before the simulation; `step` in game seconds.
    virtual void OnPhysicsStep(float step) { (void)step; }
    // Frame: once per frame, after the physics steps.
    virtual void OnFrame() {}
    // Trigger contact begins between a collider of this object (or of a child
    // without a body of its own) and `other`. Reported after the simulation.
    virtual void OnTriggerContactBegin(Collider& other) { (void)other; }
    // Destroyed: once, when the object leaves the scene (alone or with the scene).
    virtual void OnDestroyed() {}
    // Told when the component starts or stops being active and enabled: first
    // right after its creation step, then at once whenever an activation,
    // re-parenting or SetEnabled flips it, and when its object is destroyed
    // (before the destroyed step). Engine services use it to take a component
    // in or out of their work.
    virtual void OnEnabledInHierarchy() {}
    virtual void OnDisabledInHierarchy() {}

protected:
    Component() = default;

private:
    friend class Object;
    friend class Scene;

    Object* _object = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _refused = false;  // a required reference was not set: it never runs
    bool _started = false;
    bool _activeAndEnabled = false;  // as last told
    // Whether the type overrides the step; the scene calls only those that do.
    bool _hasPhysicsStep = true;
    bool _hasFrameStep = true;
    std::uint64_t _creationSerial = 0;  // order among created components
};
