#pragma once
// Why the wallet's amount changed: every change names one of these, so a
// ledger can account for each coin of the money.
enum class MoneySource {
    FirstTimeGrant,  // the new player's starting money
    Income,          // a slot passing an income field
    Prize,           // a share of the discovery card's prize
    MoneyImage,      // one flying money image reaching the counter
    Purchase,        // an upgrade bought in the shop
    Reset,           // the administrator panel's reset of the money
};
