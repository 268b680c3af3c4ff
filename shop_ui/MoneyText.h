#pragma once
// The short money text of the money counter and the shop prices: amounts
// above 1000 are divided (in single precision) and shown with one decimal
// and a suffix: 1001 -> "1.0K", 999,999 -> "1000.0K", 1,000,000 -> "1.0M",
// 1,000,000,000 -> "1.0B"; 1000 and less in plain decimal. The decimal
// separator is always a point, whatever the device's locale.
#include <cstdint>
#include <string>

class MoneyText {
public:
    static std::string Format(std::int32_t amount);
};
