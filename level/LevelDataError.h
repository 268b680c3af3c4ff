#pragma once
// A fault of the level designer data met while building: an empty choice, a
// missing reference, an index beyond a list, a cycle of sequences, a number
// out of range. It stops the build with one message naming the asset and
// what is missing; the builder undoes what it began before passing it on.
#include <stdexcept>
#include <string>

class LevelDataError : public std::runtime_error {
public:
    explicit LevelDataError(const std::string& message) : std::runtime_error("level: " + message) {}
};
