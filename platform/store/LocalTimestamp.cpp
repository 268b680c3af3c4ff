/*
 * Formats the current local time; calls within the same second return the same text.
 */
#include "platform/store/LocalTimestamp.h"

#include <ctime>

std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}
