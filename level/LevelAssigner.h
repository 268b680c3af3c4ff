#pragma once
// Designer data that maps a level number to the sequence the level is built
// from. The level builder asks once per build, with the generator seeded by
// the level number, so a random choice repeats for one level number.
#include <cstdint>
#include <string>
#include <utility>

class SegmentSequence;

class LevelAssigner {
public:
    explicit LevelAssigner(std::string name) : _name(std::move(name)) {}
    virtual ~LevelAssigner() = default;
    LevelAssigner(const LevelAssigner&) = delete;
    LevelAssigner& operator=(const LevelAssigner&) = delete;

    const std::string& name() const { return _name; }

    // Throws LevelDataError when the data has no sequence for the number.
    virtual const SegmentSequence& GetSegmentPlanSequenceForLevelNo(std::int32_t levelNumber) const = 0;

private:
    std::string _name;
};
