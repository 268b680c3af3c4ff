#pragma once
// A scene reference a component cannot work without. A missing one is a
// fault of the scene's assembly: it stops the operation with an exception,
// which the engine logs under the object's name and step.
#include <stdexcept>
#include <string>

template <typename T>
T& Referenced(T* reference, const char* owner, const char* field) {
    if (reference == nullptr) throw std::runtime_error(std::string(owner) + ": " + field + " is not set");
    return *reference;
}
