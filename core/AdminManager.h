#pragma once
// The administrator's level settings: whether to start at a chosen level,
// that level, and whether to keep loading it instead of advancing. Each is
// stored when written; they are read back from the store at creation only
// in administrator mode, so with the mode off they stay false and 0 however
// the store was left.
#include <cstdint>

#include "platform/scene/Component.h"

class AdminUI;
struct AdminSwitch;

class AdminManager : public Component {
public:
    const AdminSwitch* adminSwitch = nullptr;  // scene data; none: administrator mode is off
    AdminUI* adminUI = nullptr;                // scene reference: the administrator panel, which no operation here uses

    bool isInAdminMode() const;

    bool loadAdminSpecifiedLevel() const { return _loadAdminSpecifiedLevel; }
    void SetLoadAdminSpecifiedLevel(bool value);
    std::int32_t adminSpecifiedLevel() const { return _adminSpecifiedLevel; }
    void SetAdminSpecifiedLevel(std::int32_t value);
    bool keepLoadingAdminSpecifiedLevel() const { return _keepLoadingAdminSpecifiedLevel; }
    void SetKeepLoadingAdminSpecifiedLevel(bool value);

    void OnCreate() override;

private:
    bool _loadAdminSpecifiedLevel = false;
    std::int32_t _adminSpecifiedLevel = 0;
    bool _keepLoadingAdminSpecifiedLevel = false;
};
