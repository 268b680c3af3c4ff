#pragma once
// The sound effects the game asks for by name. Designer data writes them by
// these names; the numbers are the stored values.
#include <span>

#include "platform/data/EnumNames.h"

enum class SoundEffectKey {
    None = 0,  // never requested; effects under it are not entered in the audio manager's table
    Button = 1,
    LevelComplete = 2,
    Impact = 3,
    Pop = 4,
    Whoosh = 5,
    Slash = 6,
    ExplosionBig = 7,
    ExplosionMedium = 8,
    ExplosionSmall = 9,
    Shatter = 10,
    Positive = 11,
    PositivePerfect = 12,
    Gust = 13,
    Splash = 14,
    Upgrade = 15,
    ConstructionComplete = 16,
    Tick = 17,
    Merge = 18,
    Coin = 19,
    CoinWood = 20,
    Denied = 21,
    BoardTap = 22,
};

// Every key the game plays (the audio manager, the effects manager and the
// settings panel): the designer's sound library must have an effect for each.
inline constexpr SoundEffectKey kPlayedSoundEffectKeys[] = {
    SoundEffectKey::Button, SoundEffectKey::Tick,     SoundEffectKey::Impact,        SoundEffectKey::Merge,
    SoundEffectKey::Coin,   SoundEffectKey::CoinWood, SoundEffectKey::LevelComplete, SoundEffectKey::Positive,
    SoundEffectKey::PositivePerfect, SoundEffectKey::Pop, SoundEffectKey::Denied, SoundEffectKey::BoardTap,
};

inline std::span<const EnumName<SoundEffectKey>> EnumNamesOf(TypeTag<SoundEffectKey>) {
    static constexpr EnumName<SoundEffectKey> names[] = {
        {"None", SoundEffectKey::None},
        {"Button", SoundEffectKey::Button},
        {"LevelComplete", SoundEffectKey::LevelComplete},
        {"Impact", SoundEffectKey::Impact},
        {"Pop", SoundEffectKey::Pop},
        {"Whoosh", SoundEffectKey::Whoosh},
        {"Slash", SoundEffectKey::Slash},
        {"ExplosionBig", SoundEffectKey::ExplosionBig},
        {"ExplosionMedium", SoundEffectKey::ExplosionMedium},
        {"ExplosionSmall", SoundEffectKey::ExplosionSmall},
        {"Shatter", SoundEffectKey::Shatter},
        {"Positive", SoundEffectKey::Positive},
        {"PositivePerfect", SoundEffectKey::PositivePerfect},
        {"Gust", SoundEffectKey::Gust},
        {"Splash", SoundEffectKey::Splash},
        {"Upgrade", SoundEffectKey::Upgrade},
        {"ConstructionComplete", SoundEffectKey::ConstructionComplete},
        {"Tick", SoundEffectKey::Tick},
        {"Merge", SoundEffectKey::Merge},
        {"Coin", SoundEffectKey::Coin},
        {"CoinWood", SoundEffectKey::CoinWood},
        {"Denied", SoundEffectKey::Denied},
        {"BoardTap", SoundEffectKey::BoardTap},
    };
    return names;
}
