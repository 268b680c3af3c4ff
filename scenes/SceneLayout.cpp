/*
 * Turns compass angles into points and tests a layout as a whole. CheckSceneLayout returns the
 * first fault it meets, so one run reports one fault. The start angle comes last because that
 * check compares slots with the obstacle and so relies on the slot count tested before it.
 */
#include "scenes/SceneLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 57.29578f;

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// Degrees the board must still turn before something centred at `angle`
// (world, at the start) with `halfExtent` degrees either side first covers
// the landing spot; 0 when it covers it already.
float TurnToFirstContact(float angle, float halfExtent, float landingAngle) {
    // How far the centre is past the angle of first touch. With angle 0, extent 6 and landing 180,
    // that is 186, more than the 12 covered, so 174 degrees remain.
    const float past = Wrap360(angle - (landingAngle - halfExtent));
    return past <= 2.0f * halfExtent ? 0.0f : 360.0f - past;
}

float HalfExtentDegrees(float halfWidth, float radius) {
    // A half width of 0.3 at radius 2.8 gives about 6.1 degrees.
    return std::atan(halfWidth / radius) * kDegrees;
}

std::optional<DataError> CheckStartAngle(const SceneLayout& layout, std::string_view fileName, float difficulty) {
    const float landing = layout.landingSpot.angle;
    const float start = layout.board.startAngle;
    float slotTurn = std::numeric_limits<float>::max();
    std::string firstSlot;
    for (const SlotLayout& slot : layout.slots) {
        const float turn = TurnToFirstContact(slot.angle + start, HalfExtentDegrees(layout.slotMouthWidth * 0.5f,
                                                                                     layout.rimRadius),
                                              landing);
        if (turn < slotTurn) {
            slotTurn = turn;
            firstSlot = slot.name;
        }
    }
    const float obstacleTurn = TurnToFirstContact(
        layout.obstacle.angle + start, HalfExtentDegrees(layout.obstacle.radius * difficulty, layout.rimRadius),
        landing);
    // A tie is a fault too, also when both already cover the spot at 0.
    if (obstacleTurn <= slotTurn)
        return DataError{std::string(fileName), "/board/startAngle",
                         "the obstacle reaches the landing spot before any slot (the first coin would be lost); "
                         "turn the board so that a slot comes first"};
    return std::nullopt;
}

}  // namespace

math::Vec3 AtAngle(float compassDegrees, float radius, float height) {
    // Sine goes to x and cosine to z because angle 0 points along +z: 90 degrees at radius 2 gives
    // x 2, z 0.
    const float radians = compassDegrees / kDegrees;
    return {radius * std::sin(radians), height, radius * std::cos(radians)};
}

std::optional<DataError> CheckSceneLayout(const SceneLayout& layout, std::string_view fileName, float difficulty) {
    const std::string file(fileName);
    if (layout.board.maxSpeed < layout.board.baseRotationSpeed)
        return DataError{file, "/board/maxSpeed", "expected at least baseRotationSpeed"};
    if (layout.rimRadius > layout.board.radius)
        return DataError{file, "/rimRadius", "expected at most the board's radius"};
    if (layout.slots.size() < 3)
        return DataError{file, "/slots", "expected at least three slots, so that every pass over an income field pays"};
    // Each pair is compared once and the later slot is blamed: for A, B, A the fault is at
    // /slots/2/name.
    for (std::size_t i = 0; i < layout.slots.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (layout.slots[i].name == layout.slots[j].name)
                return DataError{file, "/slots/" + std::to_string(i) + "/name",
                                 "the name \"" + layout.slots[i].name + "\" is already at /slots/" + std::to_string(j) +
                                     " (a slot's stored stack is kept under its name)"};
    return CheckStartAngle(layout, fileName, difficulty);
}
