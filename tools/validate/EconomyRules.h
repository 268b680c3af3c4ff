#pragma once
// The designer's limits on the economy (economy-rules.json), which
// tools/economy-report --check holds its runs against: one set of rules per
// sim strategy, under "strategies", since a robot and a person pace through
// the same data differently. Every rule is optional; a rule left out is not
// checked. Rules keyed by a number take several limits at once: the level for
// coinLevelWithinSeconds, the first so many seconds of play for the others.
#include <map>
#include <string>

#include "platform/data/Data.h"

struct EconomyRules {
    double firstMergeWithinSeconds = 0.0;         // unscaled seconds
    double secondIncomeLevelWithinSeconds = 0.0;  // unscaled seconds
    double longestUnaffordableSeconds = 0.0;      // unscaled seconds
    double longestWaitForAPurchaseSeconds = 0.0;  // unscaled seconds
    double boughtCoinsLostAtMost = 0.0;           // a share of the bought coins, 0 to 1
    std::map<std::string, double> coinLevelWithinSeconds;                       // level -> seconds
    std::map<std::string, double> longestWaitForAPurchaseInFirstSeconds;        // window -> seconds
    std::map<std::string, double> longestGapBetweenNewCoinLevelsInFirstSeconds;  // window -> seconds
    bool mergeTutorialOnlyWhenAffordable = false;
};

inline const FieldList<EconomyRules>& FieldsOf(TypeTag<EconomyRules>) {
    static const FieldList<EconomyRules> fields{
        Optional("firstMergeWithinSeconds", &EconomyRules::firstMergeWithinSeconds, InRange{0, 1e9}),
        Optional("secondIncomeLevelWithinSeconds", &EconomyRules::secondIncomeLevelWithinSeconds, InRange{0, 1e9}),
        Optional("longestUnaffordableSeconds", &EconomyRules::longestUnaffordableSeconds, InRange{0, 1e9}),
        Optional("longestWaitForAPurchaseSeconds", &EconomyRules::longestWaitForAPurchaseSeconds, InRange{0, 1e9}),
        Optional("boughtCoinsLostAtMost", &EconomyRules::boughtCoinsLostAtMost, InRange{0, 1}),
        Optional("coinLevelWithinSeconds", &EconomyRules::coinLevelWithinSeconds, InRange{0, 1e9}),
        Optional("longestWaitForAPurchaseInFirstSeconds", &EconomyRules::longestWaitForAPurchaseInFirstSeconds,
                 InRange{0, 1e9}),
        Optional("longestGapBetweenNewCoinLevelsInFirstSeconds",
                 &EconomyRules::longestGapBetweenNewCoinLevelsInFirstSeconds, InRange{0, 1e9}),
        Optional("mergeTutorialOnlyWhenAffordable", &EconomyRules::mergeTutorialOnlyWhenAffordable),
    };
    return fields;
}

struct EconomyRuleBook {
    std::map<std::string, EconomyRules> strategies;  // by the sim's strategy name
};

inline const FieldList<EconomyRuleBook>& FieldsOf(TypeTag<EconomyRuleBook>) {
    static const FieldList<EconomyRuleBook> fields{
        Required("strategies", &EconomyRuleBook::strategies),
    };
    return fields;
}
