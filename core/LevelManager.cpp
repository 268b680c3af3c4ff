/*
 * Picks the level number for the start of play, later advances and stores it, and destroys the
 * built level's root. Choosing and advancing test different flags, so a level forced at the start
 * can still advance afterwards.
 */
#include "core/LevelManager.h"

#include <limits>

#include "core/Persistence.h"
#include "core/SceneReference.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "settings/AdminManager.h"
#include "settings/OverrideSwitch.h"

namespace {

const OverrideProfile* ActiveProfile(const OverrideSwitch* overrideSwitch) {
    return overrideSwitch != nullptr ? overrideSwitch->ActiveProfile() : nullptr;
}

}  // namespace

void LevelManager::SetInitialLevel() {
    // Throws when the reference is not set, before levelNo changes.
    const AdminManager& admin = Referenced(adminManager, "LevelManager", "adminManager");
    const OverrideProfile* profile = ActiveProfile(overrideSwitch);
    if (admin.isInAdminMode() && admin.loadAdminSpecifiedLevel()) {
        levelNo = admin.adminSpecifiedLevel();
    } else if (profile != nullptr && profile->overrideLevelNo) {
        levelNo = profile->levelNo;
    } else {
        // An absent key reads 0, so a new player starts at 1; a stored 7 stays 7.
        const std::int32_t stored = Persistence::GetInt(KeyForInt::HighestLevelReached);
        levelNo = stored < 2 ? 1 : stored;
    }
}

void LevelManager::IncrementLevel() {
    const AdminManager& admin = Referenced(adminManager, "LevelManager", "adminManager");
    const OverrideProfile* profile = ActiveProfile(overrideSwitch);
    // Returning here also skips the write below, so a held level leaves the stored one as it was.
    if (profile != nullptr && profile->overrideLevelNo && profile->alwaysSameLevel) return;
    if (admin.isInAdminMode() && admin.keepLoadingAdminSpecifiedLevel()) return;
    // The last level stays the last rather than wrapping to the most negative.
    if (levelNo < std::numeric_limits<std::int32_t>::max()) ++levelNo;
    Persistence::SetInt(KeyForInt::HighestLevelReached, levelNo);
}

void LevelManager::CleanUpLevel() {
    if (Object* level = _levelObject.get()) scene().Destroy(*level);
}
