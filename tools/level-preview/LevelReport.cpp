/*
 * Sorts the direct children of a built level's root by what they carry: a Segment component marks
 * a piece of road, the name "Ground" marks the ground, and whatever is left counts as a decorator.
 * DescribeLevel joins those results with the manager's own level number, sequence and length.
 * Collectables are the exception: they are sought through the whole tree, not just the first
 * layer.
 */
#include "tools/level-preview/LevelReport.h"

#include <vector>

#include "level/Collectable.h"
#include "level/LevelManager.h"
#include "level/Segment.h"
#include "level/SegmentSequence.h"
#include "platform/scene/Object.h"

namespace {

// Three bare numbers in braces become a JSON array, [x, y, z].
nlohmann::json Vector(math::Vec3 v) { return {v.x, v.y, v.z}; }

nlohmann::json Segments(const Object& level) {
    // Starting from array() makes a level without segments print [] rather than null.
    nlohmann::json segments = nlohmann::json::array();
    for (const Transform* child : level.transform().children()) {
        const Segment* segment = child->object().GetComponent<Segment>();
        if (segment == nullptr) continue;
        segments.push_back({{"name", child->object().name()},
                            {"position", Vector(child->position())},
                            {"eulerAngles", Vector(child->eulerAngles())},
                            {"width", segment->width},
                            {"length", segment->length},
                            {"height", segment->height}});
    }
    return segments;
}

// Each decorator's spawners, by "<decorator>/<spawner>", with how many objects each placed.
nlohmann::json Decorations(const Object& level) {
    nlohmann::json decorations = nlohmann::json::object();
    for (const Transform* child : level.transform().children()) {
        const Object& object = child->object();
        if (object.name() == "Ground" || object.GetComponent<Segment>() != nullptr) continue;
        // A decorator without children adds no key, while a spawner that placed nothing is still
        // listed, with 0.
        for (const Transform* spawner : child->children())
            decorations[object.name() + "/" + spawner->object().name()] = spawner->childCount();
    }
    return decorations;
}

int GroundBlocks(const Object& level) {
    // Only the first child with this name is counted.
    for (const Transform* child : level.transform().children())
        if (child->object().name() == "Ground") return child->childCount();
    return 0;
}

// Whoever placed them (a segment, a spawner or the collectable manager).
int Collectables(const Object& level) {
    std::vector<Collectable*> found;
    level.GetComponentsInChildren(found);
    return static_cast<int>(found.size());
}

}  // namespace

nlohmann::json DescribeLevel(const LevelManager& manager) {
    const Object& level = *manager.levelObject();
    return {{"levelNo", manager.levelNo},
            {"segmentSequence", manager.segmentSequence()->name()},
            {"levelLength", manager.levelLength},
            {"segments", Segments(level)},
            {"groundBlocks", GroundBlocks(level)},
            {"decorations", Decorations(level)},
            {"collectables", Collectables(level)}};
}
