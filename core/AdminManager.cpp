/*
 * Holds three settings in memory and writes each through to the store when set. The getters answer
 * from memory; the store is read only in OnCreate.
 */
#include "core/AdminManager.h"

#include "core/AdminSwitch.h"
#include "core/Persistence.h"

bool AdminManager::isInAdminMode() const { return adminSwitch != nullptr && adminSwitch->isInAdminMode; }

// Like the other two setters, it does not ask for administrator mode: with the mode off the value
// still counts until this component goes, but the next creation ignores it.
void AdminManager::SetLoadAdminSpecifiedLevel(bool value) {
    _loadAdminSpecifiedLevel = value;
    Persistence::SetBool(KeyForBool::LoadAdminSpecifiedLevel, value);
}

void AdminManager::SetAdminSpecifiedLevel(std::int32_t value) {
    _adminSpecifiedLevel = value;
    Persistence::SetInt(KeyForInt::AdminSpecifiedLevel, value);
}

void AdminManager::SetKeepLoadingAdminSpecifiedLevel(bool value) {
    _keepLoadingAdminSpecifiedLevel = value;
    Persistence::SetBool(KeyForBool::KeepLoadingAdminSpecifiedLevel, value);
}

void AdminManager::OnCreate() {
    if (!isInAdminMode()) return;
    _loadAdminSpecifiedLevel = Persistence::GetBool(KeyForBool::LoadAdminSpecifiedLevel);
    _adminSpecifiedLevel = Persistence::GetInt(KeyForInt::AdminSpecifiedLevel);
    _keepLoadingAdminSpecifiedLevel = Persistence::GetBool(KeyForBool::KeepLoadingAdminSpecifiedLevel);
}
