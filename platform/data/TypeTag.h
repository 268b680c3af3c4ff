#pragma once
// A type passed as a value. Field lists and enum names are found by
// argument-dependent lookup on a TypeTag, so they are declared next to the
// type they describe, in the game's own files:
//
//     const FieldList<Item>& FieldsOf(TypeTag<Item>);
//     std::span<const EnumName<ItemKind>> EnumNamesOf(TypeTag<ItemKind>);
template <typename T>
struct TypeTag {};

// A record whose JSON form is described by a field list (FieldList.h).
template <typename T>
concept DescribedRecord = requires {
    FieldsOf(TypeTag<T>{});
};
