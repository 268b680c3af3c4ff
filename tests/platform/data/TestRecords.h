/*
 * A record is described by a FieldsOf overload chosen through its TypeTag, an enum by EnumNamesOf,
 * so generic code can get from a type to its description. Nested records and lists are described
 * by their own overloads. Each list is a function-local static: built on the first call, then
 * handed out by reference for the rest of the program.
 */
#pragma once
// Records shaped like the game's designer data, each described by a field
// list: settings with defaults, an upgrade list keyed by an enum with a
// nested price rule, themes in a map keyed by name, and level plans that
// refer to themes and to object templates. The loader's tests and its fuzz
// harness read them.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/data/Data.h"

struct TestSettings {
    std::string title;
    float difficulty = 1.0f;
    std::int32_t startMoney = 100;
    bool soundOn = true;
};

// Only title must be present; a field left out of the data is meant to keep the initializer in the
// struct, such as 100 for startMoney.
inline const FieldList<TestSettings>& FieldsOf(TypeTag<TestSettings>) {
    static const FieldList<TestSettings> fields{
        Required("title", &TestSettings::title),
        Optional("difficulty", &TestSettings::difficulty, InRange{0.1, 10}),
        Optional("startMoney", &TestSettings::startMoney, InRange{0, 1e9}),
        Optional("soundOn", &TestSettings::soundOn),
    };
    return fields;
}

enum class TestUpgradeKey { AddCoin, MergeCoins, Income };

// The span points into a static array, so it stays valid after the return. A new enumerator needs
// a row here to have a spelling in the data.
inline std::span<const EnumName<TestUpgradeKey>> EnumNamesOf(TypeTag<TestUpgradeKey>) {
    static constexpr EnumName<TestUpgradeKey> names[] = {
        {"AddCoin", TestUpgradeKey::AddCoin},
        {"MergeCoins", TestUpgradeKey::MergeCoins},
        {"Income", TestUpgradeKey::Income},
    };
    return names;
}

struct TestPriceRule {
    std::int32_t cost = 0;
    std::int32_t costIncrease = 0;
    std::int32_t beginnerLevels = 0;
    std::int32_t beginnerCostIncrease = 0;
};

inline const FieldList<TestPriceRule>& FieldsOf(TypeTag<TestPriceRule>) {
    // The upper limit of 1e9 fits in an int32, whose largest value is 2147483647. The two
    // increases carry no range.
    static const FieldList<TestPriceRule> fields{
        Required("cost", &TestPriceRule::cost, InRange{0, 1e9}),
        Optional("costIncrease", &TestPriceRule::costIncrease),
        Optional("beginnerLevels", &TestPriceRule::beginnerLevels, InRange{0, 100}),
        Optional("beginnerCostIncrease", &TestPriceRule::beginnerCostIncrease),
    };
    return fields;
}

struct TestUpgrade {
    TestUpgradeKey upgradeKey = TestUpgradeKey::AddCoin;
    std::string upgradeName;
    std::int32_t maxLevel = -1;  // negative: no maximum
    TestPriceRule price;
    std::vector<std::int32_t> costList;
};

inline const FieldList<TestUpgrade>& FieldsOf(TypeTag<TestUpgrade>) {
    // Declares enters the value of upgradeKey as a name of the kind "upgrades", which is how a key
    // used twice can be noticed. The range of maxLevel admits -1 as its one negative value.
    static const FieldList<TestUpgrade> fields{
        Required("upgradeKey", &TestUpgrade::upgradeKey, Declares{"upgrades"}),
        Required("upgradeName", &TestUpgrade::upgradeName),
        Optional("maxLevel", &TestUpgrade::maxLevel, InRange{-1, 1000}),
        Required("price", &TestUpgrade::price),
        Optional("costList", &TestUpgrade::costList, InRange{0, 1e9}),
    };
    return fields;
}

struct TestUpgradeList {
    std::vector<TestUpgrade> upgrades;
};

inline const FieldList<TestUpgradeList>& FieldsOf(TypeTag<TestUpgradeList>) {
    static const FieldList<TestUpgradeList> fields{Required("upgrades", &TestUpgradeList::upgrades)};
    return fields;
}

struct TestTheme {
    std::vector<float> coinTint;  // red, green, blue
    float fog = 0.0f;
};

inline const FieldList<TestTheme>& FieldsOf(TypeTag<TestTheme>) {
    // The range applies to the elements, not to their number: the tint [0, 1, 0] has three entries
    // and loads. No length is demanded either, so an empty list loads too.
    static const FieldList<TestTheme> fields{
        Required("coinTint", &TestTheme::coinTint, InRange{0, 1}),
        Optional("fog", &TestTheme::fog, InRange{0, 1}),
    };
    return fields;
}

struct TestThemeLibrary {
    std::map<std::string, TestTheme> themes;
};

inline const FieldList<TestThemeLibrary>& FieldsOf(TypeTag<TestThemeLibrary>) {
    // On a map, Declares takes the keys as the names: Forest and Desert, not anything inside the
    // themes.
    static const FieldList<TestThemeLibrary> fields{
        Required("themes", &TestThemeLibrary::themes, Declares{"themes"}),
    };
    return fields;
}

// The kind in NameRef must be spelled as in the Declares of the theme library, or the reference
// finds no match. Template references are looked up among the registered object templates instead.
struct TestLevelPlan {
    NameRef<"themes"> theme;
    TemplateRef finishLine;
    std::vector<TemplateRef> segments;
};

inline const FieldList<TestLevelPlan>& FieldsOf(TypeTag<TestLevelPlan>) {
    static const FieldList<TestLevelPlan> fields{
        Required("theme", &TestLevelPlan::theme),
        Required("finishLine", &TestLevelPlan::finishLine),
        Optional("segments", &TestLevelPlan::segments),
    };
    return fields;
}

struct TestLevelPlanList {
    std::vector<TestLevelPlan> plans;
};

inline const FieldList<TestLevelPlanList>& FieldsOf(TypeTag<TestLevelPlanList>) {
    static const FieldList<TestLevelPlanList> fields{Required("plans", &TestLevelPlanList::plans)};
    return fields;
}
