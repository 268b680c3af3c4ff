#pragma once
// Picks the level's theme at creation and decorates built levels with it.
// The theme is the settings' one unless override mode is on with a profile
// that overrides the theme; it stays fixed until the next scene load.
// Theme names are looked up in the loaded theme library.
#include "platform/scene/Component.h"

class Transform;
struct OverrideSwitch;
struct Settings;
struct Theme;
struct ThemeLibrary;

class ThemeManager : public Component {
public:
    const Settings* settings = nullptr;              // scene data; its theme is the normal one
    const OverrideSwitch* overrideSwitch = nullptr;  // scene data; none: no override
    const ThemeLibrary* themes = nullptr;            // scene data: where theme names are found
    // The theme in force, set at creation; it lives as long as `themes`.
    // Null when the named theme is missing (logged): DecorateLevel then
    // stops with a LevelDataError.
    const Theme* currentTheme = nullptr;

    void OnCreate() override;

    // Puts a copy of the theme's decorator under `levelTransform` (keeping
    // the template's local placement) and sizes and fills its spawners for
    // a level of `levelLength` world units. A missing theme, template or
    // LevelDecorator, or a spawner fault, stops with a LevelDataError; the
    // caller removes the partial level.
    void DecorateLevel(float levelLength, Transform& levelTransform);
};
