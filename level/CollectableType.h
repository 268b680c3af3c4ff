/*
 * Ties each kind of collectable to the name used for it in data files and messages.
 */
#pragma once
// The kinds of collectable a level holds.
#include <cstdint>
#include <span>

#include "platform/data/Data.h"

enum class CollectableType : std::int32_t { Coin = 0, Shield = 1 };

inline std::span<const EnumName<CollectableType>> EnumNamesOf(TypeTag<CollectableType>) {
    // A kind added to the enum needs a row here to have a name.
    static constexpr EnumName<CollectableType> names[] = {
        {"Coin", CollectableType::Coin},
        {"Shield", CollectableType::Shield},
    };
    return names;
}
