/*
 * Keeps builders in a map by name and runs one on request inside an assembly scope.
 */
#include "platform/scene/TemplateLibrary.h"

// Registering a name again replaces its builder.
void TemplateLibrary::Register(std::string name, Builder builder) { _builders[std::move(name)] = std::move(builder); }

bool TemplateLibrary::Has(std::string_view name) const { return _builders.find(name) != _builders.end(); }

Object& TemplateLibrary::Copy(std::string_view name, Scene& scene, Transform* parent) const {
    auto found = _builders.find(name);
    if (found == _builders.end()) throw std::runtime_error("scene: no template named '" + std::string(name) + "'");
    Scene::AssemblyScope assembly(scene);
    // The scope closes only after the builder has returned.
    return found->second(scene, parent);
}
