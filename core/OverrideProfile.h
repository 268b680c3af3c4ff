#pragma once
// A designer's set of forced start values. A value applies only while
// override mode is on (OverrideSwitch) and its own flag is set; each reader
// tests both. Profiles live by name in override-profiles.json.
#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "platform/data/Data.h"

class SegmentSequence;

struct OverrideProfile {
    bool overrideCoinCount = false;     // the wallet stores overriddenCoinCount at every scene start
    std::int32_t overriddenCoinCount = 0;
    // Loaded and kept for profiles that set a player character; nothing in
    // this game reads the next five.
    bool overridePlayerModel = false;
    TemplateRef playerModel;
    bool overridePlayerMovementProfile = false;
    NameRef<"movement-profiles"> playerMovementProfileName;  // written "playerMovementProfile"
    bool skipEndUI = false;
    bool overrideTimeScale = false;     // the normal game speed becomes timeScale
    float timeScale = 0.5f;
    bool overrideLevelNo = false;       // the starting level becomes levelNo, unless the administrator's applies
    std::int32_t levelNo = 0;
    bool alwaysSameLevel = false;       // with overrideLevelNo: the level never advances
    bool skipStartUI = false;           // the level set-up shows neither the start screen nor the shop
    bool overrideLevelGenerationSettings = false;  // a level build takes segmentSequence instead of the assigner's
    NameRef<"segment-sequences"> segmentSequenceName;  // written "segmentSequence"
    // The named sequence, found when the level data is loaded; it lives as
    // long as that data.
    const SegmentSequence* segmentSequence = nullptr;
    bool overrideTheme = false;         // the theme manager takes theme instead of the settings' one
    NameRef<"themes"> themeName;        // written "theme"
};

inline const FieldList<OverrideProfile>& FieldsOf(TypeTag<OverrideProfile>) {
    static const FieldList<OverrideProfile> fields{
        Optional("overrideCoinCount", &OverrideProfile::overrideCoinCount),
        Optional("overriddenCoinCount", &OverrideProfile::overriddenCoinCount,
                 InRange{0, std::numeric_limits<std::int32_t>::max()}),
        Optional("overridePlayerModel", &OverrideProfile::overridePlayerModel),
        Optional("playerModel", &OverrideProfile::playerModel),
        Optional("overridePlayerMovementProfile", &OverrideProfile::overridePlayerMovementProfile),
        Optional("playerMovementProfile", &OverrideProfile::playerMovementProfileName),
        Optional("skipEndUI", &OverrideProfile::skipEndUI),
        Optional("overrideTimeScale", &OverrideProfile::overrideTimeScale),
        Optional("timeScale", &OverrideProfile::timeScale, InRange{0, 100}),
        Optional("overrideLevelNo", &OverrideProfile::overrideLevelNo),
        Optional("levelNo", &OverrideProfile::levelNo),
        Optional("alwaysSameLevel", &OverrideProfile::alwaysSameLevel),
        Optional("skipStartUI", &OverrideProfile::skipStartUI),
        Optional("overrideLevelGenerationSettings", &OverrideProfile::overrideLevelGenerationSettings),
        Optional("segmentSequence", &OverrideProfile::segmentSequenceName),
        Optional("overrideTheme", &OverrideProfile::overrideTheme),
        Optional("theme", &OverrideProfile::themeName),
    };
    return fields;
}

// The profiles of override-profiles.json, by name.
struct OverrideProfileLibrary {
    std::map<std::string, OverrideProfile> profiles;
};

inline const FieldList<OverrideProfileLibrary>& FieldsOf(TypeTag<OverrideProfileLibrary>) {
    static const FieldList<OverrideProfileLibrary> fields{
        Required("profiles", &OverrideProfileLibrary::profiles, Declares{"override-profiles"}),
    };
    return fields;
}
