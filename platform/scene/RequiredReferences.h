#pragma once
// The scene references a component cannot run without, as it declares them
// (Component::DeclareRequiredReferences). The scene asks once, when the
// component is about to be created, which is after the assembly or the
// template copy that set its fields: each reference that is not set is
// logged as one line naming the object and the field, and the component
// never runs (no creation step and no other callback). A component that
// declares its references uses them without checking again.
#include <string_view>
#include <vector>

class RequiredReferences {
public:
    // `field` names the component and its field ("BoardManager.boardSpinPS");
    // it must outlive the check, as a string literal does.
    template <typename T>
    RequiredReferences& Need(std::string_view field, const T* reference) {
        if (reference == nullptr) _missing.push_back(field);
        return *this;
    }

    // The fields declared but not set, in order of declaration.
    const std::vector<std::string_view>& missing() const { return _missing; }

private:
    std::vector<std::string_view> _missing;
};
