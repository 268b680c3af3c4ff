/*
 * Checks the money text against fixed amounts, then again under a locale with a decimal comma.
 */
#include <cstdint>
#include <limits>
#include <locale>

#include <gtest/gtest.h>

#include "shop_ui/MoneyText.h"

TEST(MoneyText, AmountsAboveAThousandAreDividedWithOneDecimalAndASuffix) {
    // The first limit is strict: 1000 stays as it is, while 1001 is divided to 1.001 and shown as
    // 1.0K.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"},
        {-250, "-250"},
        {999, "999"},
        {1000, "1000"},
        {1001, "1.0K"},
        {1500, "1.5K"},
        {12'345, "12.3K"},
        {999'999, "1000.0K"},  // 999.999 rounds up to one decimal
        {1'000'000, "1.0M"},
        {2'350'000, "2.3M"},  // divided in single precision: 2.3499999
        {999'999'999, "1000.0M"},
        {1'000'000'000, "1.0B"},
        {std::numeric_limits<std::int32_t>::max(), "2.1B"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(MoneyText::Format(amount), text) << amount;
}

namespace {

struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

}  // namespace

TEST(MoneyText, TheDecimalSeparatorIsAPointWhateverTheLocale) {
    // The new locale owns the facet and deletes it. The global locale applies to the whole
    // process, so it is put back as soon as the text is made.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    const std::string text = MoneyText::Format(1500);
    std::locale::global(previous);
    EXPECT_EQ(text, "1.5K");
}
