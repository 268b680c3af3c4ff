#pragma once
// Switches administrator mode on or off (admin-switch.json): the settings
// panel then offers the administrator panel, and the administrator's level
// settings are read from the store.
#include "platform/data/Data.h"

struct AdminSwitch {
    bool isInAdminMode = false;
};

inline const FieldList<AdminSwitch>& FieldsOf(TypeTag<AdminSwitch>) {
    static const FieldList<AdminSwitch> fields{
        Required("isInAdminMode", &AdminSwitch::isInAdminMode),
    };
    return fields;
}
