/*
 * Joins file, location and message, leaving out an empty location.
 */
#include "platform/data/DataError.h"

std::string DataError::Text() const {
    std::string text = file + ": ";
    if (!location.empty()) text += location + ": ";
    return text + message;
}
