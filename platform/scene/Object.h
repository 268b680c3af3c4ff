#pragma once
// A scene object: a name, a tag, an active flag, one transform and an
// ordered list of components. Objects are made and owned by their Scene;
// references to them stay valid as long as the object is in the scene.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

class Scene;

class Object {
public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // The object's own flag; it is active in the hierarchy only if every
    // ancestor is active too. Becoming active runs pending creation steps.
    bool activeSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    // Marked by Scene::Destroy; it gets no more callbacks and leaves the
    // scene at the end of the frame.
    bool IsDestroyed() const { return _destroyed; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene& scene() const { return *_scene; }

    // Adds a component; its creation step runs at once if the object is active
    // in the hierarchy and no scene assembly is in progress.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        // A step the type does not override names Component's own.
        component._hasPhysicsStep = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)(float)>;
        component._hasFrameStep = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>;
        Attach(std::move(owned));
        return component;
    }

    // First component of type T on this object, or null.
    template <typename T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
        }
        return nullptr;
    }
    // First T on this object or its nearest ancestor that has one, or null.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &_transform; t != nullptr; t = t->parent()) {
            if (T* found = t->object().GetComponent<T>()) return found;
        }
        return nullptr;
    }
    // First T on this object or any descendant, depth first, or null.
    template <typename T>
    T* GetComponentInChildren() const {
        if (T* found = GetComponent<T>()) return found;
        for (const Transform* child : _transform.children()) {
            if (T* found = child->object().GetComponentInChildren<T>()) return found;
        }
        return nullptr;
    }
    // Every T on this object and its descendants, depth first.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& component : _components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
        }
        for (const Transform* child : _transform.children()) child->object().GetComponentsInChildren(out);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    Ref<Object> ref() { return Ref<Object>(this, _token); }
    template <typename T>
    Ref<T> RefTo(T& component) { return Ref<T>(&component, _token); }

private:
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _destroyed = false;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<LifeToken> _token = std::make_shared<LifeToken>();
};

// A handle to a component: empty once its object has left the scene.
template <typename T>
Ref<T> MakeRef(T& component) {
    return component.object().RefTo(component);
}
