#include "shop_ui/MoneyText.h"

#include <fmt/format.h>

// fmt ignores the locale unless asked, so the separator is always a point.
std::string MoneyText::Format(std::int32_t amount) {
    const float value = static_cast<float>(amount);
    if (amount >= 1'000'000'000) return fmt::format("{:.1f}B", value / 1'000'000'000.0f);
    if (amount > 999'999) return fmt::format("{:.1f}M", value / 1'000'000.0f);
    if (amount > 1000) return fmt::format("{:.1f}K", value / 1000.0f);
    return fmt::format("{}", amount);
}
