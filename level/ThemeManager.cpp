/*
 * Resolves a theme name to a Theme once, when the component is created, and later copies that
 * theme's decorator template under a built level. The two steps share only currentTheme. A failed
 * lookup is logged and leaves it null, so the failure reaches a caller only when a level is to be
 * decorated.
 */
#include "level/ThemeManager.h"

#include "core/OverrideProfile.h"
#include "core/OverrideSwitch.h"
#include "core/Settings.h"
#include "level/LevelDataError.h"
#include "level/LevelDecorator.h"
#include "level/Theme.h"
#include "platform/engine/Engine.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/services/Log.h"

namespace {

// Points into the profile or the settings without copying, so the result must not outlive them. A
// profile without overrideTheme falls through to the settings.
const std::string* ChosenThemeName(const Settings* settings, const OverrideSwitch* overrideSwitch) {
    const OverrideProfile* profile = overrideSwitch != nullptr ? overrideSwitch->ActiveProfile() : nullptr;
    if (profile != nullptr && profile->overrideTheme) return &profile->themeName.name;
    return settings != nullptr ? &settings->themeName.name : nullptr;
}

}  // namespace

void ThemeManager::OnCreate() {
    const std::string* name = ChosenThemeName(settings, overrideSwitch);
    currentTheme = (name != nullptr && themes != nullptr) ? themes->Find(*name) : nullptr;
    if (currentTheme == nullptr)
        engine().log().Write("level: no theme \"" + (name != nullptr ? *name : std::string()) +
                             "\" among the loaded themes; levels cannot be decorated");
}

void ThemeManager::DecorateLevel(float levelLength, Transform& levelTransform) {
    if (currentTheme == nullptr) throw LevelDataError("the theme manager has no theme to decorate the level with");
    const std::string& name = currentTheme->levelDecoratorPrefab.name;
    if (name.empty() || !engine().templates().Has(name))
        throw LevelDataError("the theme's levelDecoratorPrefab \"" + name + "\" is not a template");
    Object& copy = engine().templates().Copy(name, scene(), &levelTransform);
    auto* decorator = copy.GetComponent<LevelDecorator>();
    if (decorator == nullptr) {
        // The copy is already in the scene by now, so it is destroyed before the throw.
        scene().Destroy(copy);
        throw LevelDataError("decorator template \"" + name + "\" has no LevelDecorator on its root");
    }
    decorator->UpdateLevelLength(levelLength);
}
