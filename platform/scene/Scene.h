#pragma once
// A scene owns its objects and runs their lifecycle steps in the order the
// engine promises: creation steps when objects first become active, before-
// first-frame steps at the start of a frame, physics and frame steps in order
// of creation, and removal of destroyed objects at the end of the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

class Engine;

class Scene {
public:
    Scene(Engine& engine, int buildIndex);
    // Removes every object; each component gets its destroyed step.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *_engine; }
    int buildIndex() const { return _buildIndex; }

    // A new active object at the root or under `parent`. Valid until removed.
    Object& Create(std::string name, Transform* parent = nullptr);
    // Marks the object and its descendants; they get no more callbacks and
    // leave the scene at the end of the frame. Destroying twice is harmless.
    void Destroy(Object& object);

    // First object with this name or tag, active or not, in order of creation; null if none.
    Object* Find(std::string_view name) const;
    Object* FindWithTag(std::string_view tag) const;
    // Valid until objects are created or removed.
    const std::vector<std::unique_ptr<Object>>& objects() const { return _objects; }

    // While a scope is open, creation steps wait; when the outermost scope
    // closes they run for every new object that is active in the hierarchy.
    // Scene assembly and template copies run inside one, so a builder can set
    // every field and reference before any creation step sees them.
    class AssemblyScope {
    public:
        explicit AssemblyScope(Scene& scene);
        ~AssemblyScope();
        AssemblyScope(const AssemblyScope&) = delete;
        AssemblyScope& operator=(const AssemblyScope&) = delete;

    private:
        Scene& _scene;
    };

    // Engine passes, in frame order. Not for game code.
    void MarkLoaded();
    void RunBeforeFirstFrameSteps();
    void RunPhysicsSteps(float step);
    void RunFrameSteps();
    void RemoveDestroyed();
    // Trigger contacts reach the components of `receiver` through here.
    void DispatchTriggerContact(Object& receiver, Collider& other);

    // Called by Object, Transform and Component when activity may have changed.
    void OnComponentAttached(Object& object);
    void OnActivated(Object& object);
    void OnDeactivated(Object& object) { TellActiveAndEnabledBelow(object); }
    void OnParentChanged(Object& object) { OnActivated(object); }
    void OnEnabledChanged(Component& component) { TellActiveAndEnabled(component); }

private:
    template <typename Step>
    void Call(Component& component, const char* stepName, Step&& step);
    void RunCreationSteps(Object& root);
    // Logs each required reference of `component` that is not set, one line each.
    bool LacksRequiredReferences(const Component& component);
    void RunPendingCreation();
    void MarkDestroyed(Object& object);
    // Calls the component's enabled or disabled step if its state flipped
    // since it was last told; the second form covers a whole subtree.
    void TellActiveAndEnabled(Component& component);
    void TellActiveAndEnabledBelow(Object& root);
    void QueueStart(Component& component);
    void Remove(Object& object);

    Engine* _engine;
    int _buildIndex;
    bool _loaded = false;
    int _assemblyDepth = 0;
    std::vector<std::unique_ptr<Object>> _objects;
    // Created components, in creation order (the order of every pass), that
    // override the physics step or the frame step.
    std::vector<Component*> _physicsSteps;
    std::vector<Component*> _frameSteps;
    // Created, not yet started, and active and enabled when queued: a
    // component that is not yet active joins when it becomes so. In creation
    // order once sorted; a later activation may queue out of order.
    std::vector<Component*> _awaitingStart;
    bool _awaitingStartUnsorted = false;
    std::uint64_t _nextCreationSerial = 0;
    std::vector<Object*> _pendingCreation;   // touched while creation steps had to wait
    std::vector<Object*> _destroyQueue;
};
