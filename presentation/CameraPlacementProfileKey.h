#pragma once
// The camera profiles the game selects by name.
#include <span>

#include "platform/data/EnumNames.h"

enum class CameraPlacementProfileKey {
    None = 0,  // profiles under it are not entered in the placement manager's table
    FollowPlayer = 1,
    EndOfGame = 2,
};

inline std::span<const EnumName<CameraPlacementProfileKey>> EnumNamesOf(TypeTag<CameraPlacementProfileKey>) {
    static constexpr EnumName<CameraPlacementProfileKey> names[] = {
        {"None", CameraPlacementProfileKey::None},
        {"FollowPlayer", CameraPlacementProfileKey::FollowPlayer},
        {"EndOfGame", CameraPlacementProfileKey::EndOfGame},
    };
    return names;
}
