/*
 * Collects declared names by kind, then checks references against them. Declare keeps the first
 * holder of a name and Resolve only reads, so a reference resolved before its name is declared is
 * reported as missing.
 */
#include "platform/data/NameRegistry.h"

#include "platform/data/JsonReader.h"
#include "platform/data/NameRef.h"

std::vector<DataError> NameRegistry::Declare(std::span<const NameUse> declared) {
    std::vector<DataError> faults;
    for (const NameUse& use : declared) {
        // try_emplace leaves an existing entry alone, so on a clash `first` is the earlier
        // declaration that the message cites. The same name under two kinds does not clash.
        auto [first, added] = _declared[use.kind].try_emplace(use.name, use);
        if (!added) {
            faults.push_back({use.file, use.path,
                              "the " + use.kind + " name " + JsonReader::Quoted(use.name) + " is already taken at " +
                                  first->second.file + ": " + first->second.path});
        }
    }
    return faults;
}

std::vector<DataError> NameRegistry::Resolve(std::span<const NameUse> referenced) const {
    std::vector<DataError> faults;
    for (const NameUse& use : referenced) {
        if (Has(use)) continue;
        // Kind "palettes" reads "no palettes asset named", then the quoted name.
        std::string what = use.kind == TemplateRef::kind ? "object template" : use.kind + " asset";
        faults.push_back({use.file, use.path, "no " + what + " named " + JsonReader::Quoted(use.name)});
    }
    return faults;
}

bool NameRegistry::Has(const NameUse& reference) const {
    // A template resolves when the library has it or a loaded file declares it (data that registers templates).
    if (reference.kind == TemplateRef::kind && _templates != nullptr && _templates->Has(reference.name)) return true;
    auto kind = _declared.find(reference.kind);
    return kind != _declared.end() && kind->second.contains(reference.name);
}
