#pragma once
// How a player object moves: a designer asset (levels/movement-profiles.json)
// and a record of the same five fields with its own defaults. Nothing in
// the game reads either yet.
#include <map>
#include <string>

#include "platform/data/Data.h"

struct PlayerMovementProfile {
    float maxSpeed = 10.0f;           // world units per second
    float playerAcceleration = 5.0f;  // units per second squared
    float playerDeceleration = 5.0f;
    bool smoothDamp = false;
    float smoothDampTime = 0.1f;  // seconds
};

struct PlayerMovementSettings {
    float maxSpeed = 10.0f;
    float playerAcceleration = 10.0f;
    float playerDeceleration = 10.0f;
    bool smoothDamp = false;
    float smoothDampTime = 0.1f;
};

inline const FieldList<PlayerMovementProfile>& FieldsOf(TypeTag<PlayerMovementProfile>) {
    static const FieldList<PlayerMovementProfile> fields{
        Optional("maxSpeed", &PlayerMovementProfile::maxSpeed, InRange{0, 1000}),
        Optional("playerAcceleration", &PlayerMovementProfile::playerAcceleration, InRange{0, 10000}),
        Optional("playerDeceleration", &PlayerMovementProfile::playerDeceleration, InRange{0, 10000}),
        Optional("smoothDamp", &PlayerMovementProfile::smoothDamp),
        Optional("smoothDampTime", &PlayerMovementProfile::smoothDampTime, InRange{0, 10}),
    };
    return fields;
}

// levels/movement-profiles.json: the profiles by name.
struct PlayerMovementProfileLibrary {
    std::map<std::string, PlayerMovementProfile> profiles;
};

inline const FieldList<PlayerMovementProfileLibrary>& FieldsOf(TypeTag<PlayerMovementProfileLibrary>) {
    static const FieldList<PlayerMovementProfileLibrary> fields{
        Required("profiles", &PlayerMovementProfileLibrary::profiles, Declares{"movement-profiles"}),
    };
    return fields;
}
