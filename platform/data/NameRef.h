#pragma once
// A reference by name from one piece of designer data to another: to an
// asset of a kind ("palettes": a name that palettes.json declares) or to an
// object template. Loading keeps the name and notes where it was written;
// NameRegistry::Resolve then reports every name that nothing declares.
//
//     NameRef<"palettes"> palette;      // an asset declared with Declares{"palettes"}
//     TemplateRef prefab;               // an object template, by registered name
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// A kind written as a string literal in a template argument.
template <std::size_t N>
struct KindName {
    char text[N]{};
    constexpr KindName(const char (&literal)[N]) { std::copy_n(literal, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <KindName Kind>
struct NameRef {
    static constexpr std::string_view kind = Kind.view();
    std::string name;
};

using TemplateRef = NameRef<"template">;

template <typename T>
inline constexpr bool kIsNameRef = false;
template <KindName Kind>
inline constexpr bool kIsNameRef<NameRef<Kind>> = true;
