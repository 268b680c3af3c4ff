#pragma once
// Object templates by name. A template is a builder that makes a fresh
// object tree under a given parent, with its components and internal
// references set; designer data names templates by their registered name.
// Templates live as long as the engine, across scene loads.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

class TemplateLibrary {
public:
    // Makes the root and everything below it; returns the root.
    using Builder = std::function<Object&(Scene& scene, Transform* parent)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    // A fresh copy under `parent` (null: the scene root). Creation steps of
    // the copy run when the builder has finished, if the copy is active.
    // Throws std::runtime_error for an unknown name.
    Object& Copy(std::string_view name, Scene& scene, Transform* parent = nullptr) const;

    // A fresh copy, returning its root's component of type T. Throws
    // std::runtime_error when the root has none (a data fault).
    template <typename T>
    T& Copy(std::string_view name, Scene& scene, Transform* parent = nullptr) const {
        Object& root = Copy(name, scene, parent);
        if (T* component = root.GetComponent<T>()) return *component;
        throw std::runtime_error("scene: template '" + std::string(name) + "' has no component of the requested type");
    }

private:
    std::map<std::string, Builder, std::less<>> _builders;
};
