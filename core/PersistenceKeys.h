#pragma once
// The catalogue of typed stored keys. Each value is stored under its type's
// prefix followed by the value's name exactly as listed in its names table
// ("KEY_INT_CoinCount"), never its number, so the names below are stored
// data: renaming one loses what was stored under the old name.
#include <span>

#include "platform/data/EnumNames.h"

enum class KeyForBool {
    LoadAdminSpecifiedLevel = 0,
    KeepLoadingAdminSpecifiedLevel = 1,
    HasCompletedInputTutorial = 2,
    DisableRewardedAds = 3,
};

// Also the key of each upgrade (SpeedUpgrade to MergeCoinsLevel), whose
// level is stored here.
enum class KeyForInt {
    HighestLevelReached = 0,
    LongestStreak = 1,
    CoinCount = 2,
    AdminSpecifiedLevel = 3,
    SpeedUpgrade = 5,
    IncomeUpgrade = 6,
    ShieldUpgrade = 7,
    AddCoinLevel = 8,
    MergeCoinsLevel = 9,
    DiscoveryLevel = 10,
    PendingPaidCoins = 11,  // coins charged for that have not yet landed or been lost
};

// No float is stored yet: the typed float access has no key of its own.
enum class KeyForFloat {};

enum class KeyForString {
    SkinID = 0,
};

// In declared order; the names are the stored names.
inline std::span<const EnumName<KeyForBool>> EnumNamesOf(TypeTag<KeyForBool>) {
    static constexpr EnumName<KeyForBool> names[] = {
        {"LoadAdminSpecifiedLevel", KeyForBool::LoadAdminSpecifiedLevel},
        {"KeepLoadingAdminSpecifiedLevel", KeyForBool::KeepLoadingAdminSpecifiedLevel},
        {"HasCompletedInputTutorial", KeyForBool::HasCompletedInputTutorial},
        {"DisableRewardedAds", KeyForBool::DisableRewardedAds},
    };
    return names;
}

inline std::span<const EnumName<KeyForInt>> EnumNamesOf(TypeTag<KeyForInt>) {
    static constexpr EnumName<KeyForInt> names[] = {
        {"HighestLevelReached", KeyForInt::HighestLevelReached},
        {"LongestStreak", KeyForInt::LongestStreak},
        {"CoinCount", KeyForInt::CoinCount},
        {"AdminSpecifiedLevel", KeyForInt::AdminSpecifiedLevel},
        {"SpeedUpgrade", KeyForInt::SpeedUpgrade},
        {"IncomeUpgrade", KeyForInt::IncomeUpgrade},
        {"ShieldUpgrade", KeyForInt::ShieldUpgrade},
        {"AddCoinLevel", KeyForInt::AddCoinLevel},
        {"MergeCoinsLevel", KeyForInt::MergeCoinsLevel},
        {"DiscoveryLevel", KeyForInt::DiscoveryLevel},
        {"PendingPaidCoins", KeyForInt::PendingPaidCoins},
    };
    return names;
}

inline std::span<const EnumName<KeyForFloat>> EnumNamesOf(TypeTag<KeyForFloat>) { return {}; }

inline std::span<const EnumName<KeyForString>> EnumNamesOf(TypeTag<KeyForString>) {
    static constexpr EnumName<KeyForString> names[] = {
        {"SkinID", KeyForString::SkinID},
    };
    return names;
}
