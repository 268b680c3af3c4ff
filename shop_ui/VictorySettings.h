#pragma once
// The victory screen's designer values (victory.json).
#include <cstdint>

#include "platform/data/Data.h"

struct VictorySettings {
    // Levels in one run of the target chest; the chest's share is undefined
    // for fewer than one, so the loader refuses them.
    std::int32_t levelNumbersToTarget = 5;
};

inline const FieldList<VictorySettings>& FieldsOf(TypeTag<VictorySettings>) {
    static const FieldList<VictorySettings> fields{
        Required("levelNumbersToTarget", &VictorySettings::levelNumbersToTarget, InRange{1, 1000000}),
    };
    return fields;
}
