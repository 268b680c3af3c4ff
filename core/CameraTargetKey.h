#pragma once
// What a camera target is, for the camera profiles that follow or look at it.
#include <span>

#include "platform/data/EnumNames.h"

enum class CameraTargetKey {
    Player = 0,
    FinishLine = 1,
};

inline std::span<const EnumName<CameraTargetKey>> EnumNamesOf(TypeTag<CameraTargetKey>) {
    static constexpr EnumName<CameraTargetKey> names[] = {
        {"Player", CameraTargetKey::Player},
        {"FinishLine", CameraTargetKey::FinishLine},
    };
    return names;
}
