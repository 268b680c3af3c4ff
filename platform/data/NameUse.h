#pragma once
// Names found while loading a file: the asset names it declares and the
// names it refers to, each with the place it was written, for NameRegistry.
#include <string>
#include <vector>

struct NameUse {
    std::string kind;  // "palettes", or TemplateRef::kind
    std::string name;
    std::string file;
    std::string path;  // JSON pointer of the value that holds the name
};

struct NameUses {
    std::vector<NameUse> declared;
    std::vector<NameUse> referenced;
};
