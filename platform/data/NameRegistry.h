#pragma once
// The names that references may use: asset names that loaded files declare,
// by kind, and object template names from the engine's template library.
// Load every file, declare what each declares, then resolve what each refers to:
//
//     NameRegistry names;
//     names.UseTemplates(engine.templates());
//     report(names.Declare(palettes.names().declared));
//     report(names.Resolve(items.names().referenced));
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/data/NameUse.h"
#include "platform/scene/TemplateLibrary.h"

class NameRegistry {
public:
    // Adds the names; one fault for each name its kind already has (the
    // first declaration stays).
    std::vector<DataError> Declare(std::span<const NameUse> declared);

    // References of kind TemplateRef::kind resolve when `templates` has the
    // name or a loaded file declares it as a template. The library must
    // outlive the registry.
    void UseTemplates(const TemplateLibrary& templates) { _templates = &templates; }

    // One fault for each reference to a name its kind does not have.
    std::vector<DataError> Resolve(std::span<const NameUse> referenced) const;

private:
    bool Has(const NameUse& reference) const;

    // kind -> name -> where it was declared first
    std::map<std::string, std::map<std::string, NameUse, std::less<>>, std::less<>> _declared;
    const TemplateLibrary* _templates = nullptr;
};
