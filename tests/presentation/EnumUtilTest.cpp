/*
 * Checks that an enum's values come back sorted by number, using a small enum whose name table,
 * found through a tag overload, lists them in another order.
 */
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/EnumUtil.h"

namespace {

enum class Tier { Low = 1, High = 7, Middle = 3 };

// Listed out of numeric order on purpose.
std::span<const EnumName<Tier>> EnumNamesOf(TypeTag<Tier>) {
    static constexpr EnumName<Tier> names[] = {{"High", Tier::High}, {"Low", Tier::Low}, {"Middle", Tier::Middle}};
    return names;
}

}  // namespace

TEST(EnumUtil, GetValuesListsEveryValueInAscendingNumericOrder) {
    EXPECT_EQ(EnumUtil::GetValues<Tier>(), (std::vector<Tier>{Tier::Low, Tier::Middle, Tier::High}));
}
