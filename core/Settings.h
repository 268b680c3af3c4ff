#pragma once
// The game's global settings (settings.json), shared by reference by every
// component that reads them; nothing writes them at run time.
#include <string>
#include <vector>

#include "platform/data/Data.h"

class LevelAssigner;

struct Settings {
    float difficulty = 1.0f;               // the board's obstacle is scaled by it
    std::vector<std::string> iconSprites;  // the discovery card's coin icons (sprite names), by coin level - 1, cycling
    NameRef<"level-assigners"> levelAssignerName;  // written "levelAssigner"
    NameRef<"themes"> themeName;                   // written "theme"
    // The named assigner, found when the level data is loaded; it lives as
    // long as that data. Null: no level can be built.
    const LevelAssigner* levelAssigner = nullptr;
};

inline const FieldList<Settings>& FieldsOf(TypeTag<Settings>) {
    static const FieldList<Settings> fields{
        Optional("difficulty", &Settings::difficulty, InRange{0, 100}),
        Required("iconSprites", &Settings::iconSprites),
        Optional("levelAssigner", &Settings::levelAssignerName),
        Optional("theme", &Settings::themeName),
    };
    return fields;
}
