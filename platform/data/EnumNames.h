#pragma once
// Enums are written in designer data by the names of their values, never by
// number, so that reordering an enum does not change what a file means.
// An enum takes part once EnumNamesOf(TypeTag<E>) lists its names:
//
//     std::span<const EnumName<ItemKind>> EnumNamesOf(TypeTag<ItemKind>) {
//         static constexpr EnumName<ItemKind> names[] = {
//             {"Hat", ItemKind::Hat}, {"Boots", ItemKind::Boots}};
//         return names;
//     }
#include <concepts>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/data/TypeTag.h"

template <typename E>
struct EnumName {
    std::string_view name;
    E value;
};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNamesOf(TypeTag<E>{}) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

// The name of `value`; empty for a value the list does not name.
template <NamedEnum E>
std::string_view NameOf(E value) {
    for (const EnumName<E>& entry : std::span<const EnumName<E>>(EnumNamesOf(TypeTag<E>{})))
        if (entry.value == value) return entry.name;
    return {};
}

// The value called `name` (names match exactly, case included).
template <NamedEnum E>
std::optional<E> FindEnumValue(std::string_view name) {
    for (const EnumName<E>& entry : std::span<const EnumName<E>>(EnumNamesOf(TypeTag<E>{})))
        if (entry.name == name) return entry.value;
    return std::nullopt;
}
