#pragma once
// A level's look (levels/themes.json): the model placed inside every ground
// block and the decorator placed once along the level. Themes are shared by
// reference and never written at run time.
//
//     {"themes": {"Meadow": {"groundBlockModelPrefab": "MeadowGround", "levelDecoratorPrefab": "MeadowDecorator"}}}
#include <map>
#include <string>

#include "platform/data/Data.h"

struct Theme {
    TemplateRef groundBlockModelPrefab;  // placed inside every ground block
    TemplateRef levelDecoratorPrefab;    // carries a LevelDecorator on its root
};

inline const FieldList<Theme>& FieldsOf(TypeTag<Theme>) {
    static const FieldList<Theme> fields{
        Required("groundBlockModelPrefab", &Theme::groundBlockModelPrefab),
        Required("levelDecoratorPrefab", &Theme::levelDecoratorPrefab),
    };
    return fields;
}

// levels/themes.json: the themes by name.
struct ThemeLibrary {
    std::map<std::string, Theme> themes;

    // The named theme, or null.
    const Theme* Find(const std::string& name) const {
        auto found = themes.find(name);
        return found == themes.end() ? nullptr : &found->second;
    }
};

inline const FieldList<ThemeLibrary>& FieldsOf(TypeTag<ThemeLibrary>) {
    static const FieldList<ThemeLibrary> fields{
        Required("themes", &ThemeLibrary::themes, Declares{"themes"}),
    };
    return fields;
}
