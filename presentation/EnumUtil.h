#pragma once
// Every value of an enumeration that lists its names for designer data
// (platform/data/EnumNames.h), in ascending numeric order.
#include <algorithm>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/data/EnumNames.h"

class EnumUtil {
public:
    template <NamedEnum E>
    static std::vector<E> GetValues() {
        std::vector<E> values;
        for (const EnumName<E>& entry : std::span<const EnumName<E>>(EnumNamesOf(TypeTag<E>{}))) {
            values.push_back(entry.value);
        }
        std::sort(values.begin(), values.end(), [](E a, E b) {
            return static_cast<std::underlying_type_t<E>>(a) < static_cast<std::underlying_type_t<E>>(b);
        });
        return values;
    }
};
