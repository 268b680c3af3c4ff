#pragma once
// Switches override mode on or off and names the profile in force
// (override-switch.json). Shared by every reader: the wallet, the level
// number, the time scale and the director.
#include "core/OverrideProfile.h"
#include "platform/data/Data.h"

struct OverrideSwitch {
    bool isInOverrideMode = false;
    NameRef<"override-profiles"> overrideProfileName;  // written "overrideProfile"
    // The named profile, found when the game's data is loaded; it lives as
    // long as that data.
    const OverrideProfile* overrideProfile = nullptr;

    // The profile whose flagged values apply: none while override mode is off.
    const OverrideProfile* ActiveProfile() const { return isInOverrideMode ? overrideProfile : nullptr; }
};

inline const FieldList<OverrideSwitch>& FieldsOf(TypeTag<OverrideSwitch>) {
    static const FieldList<OverrideSwitch> fields{
        Required("isInOverrideMode", &OverrideSwitch::isInOverrideMode),
        Required("overrideProfile", &OverrideSwitch::overrideProfileName),
    };
    return fields;
}
