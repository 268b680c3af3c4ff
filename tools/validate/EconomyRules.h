#pragma once
// The designer's limits on the economy (economy-rules.json), which
// tools/economy-report --check holds its runs against. Every rule is
// optional; a rule left out is not checked.
#include "platform/data/Data.h"

struct EconomyRules {
    double firstMergeWithinSeconds = 0.0;         // unscaled seconds
    double longestUnaffordableSeconds = 0.0;      // unscaled seconds
    double longestWaitForAPurchaseSeconds = 0.0;  // unscaled seconds
    double boughtCoinsLostAtMost = 0.0;           // a share of the bought coins, 0 to 1
};

inline const FieldList<EconomyRules>& FieldsOf(TypeTag<EconomyRules>) {
    static const FieldList<EconomyRules> fields{
        Optional("firstMergeWithinSeconds", &EconomyRules::firstMergeWithinSeconds, InRange{0, 1e9}),
        Optional("longestUnaffordableSeconds", &EconomyRules::longestUnaffordableSeconds, InRange{0, 1e9}),
        Optional("longestWaitForAPurchaseSeconds", &EconomyRules::longestWaitForAPurchaseSeconds, InRange{0, 1e9}),
        Optional("boughtCoinsLostAtMost", &EconomyRules::boughtCoinsLostAtMost, InRange{0, 1}),
    };
    return fields;
}
