#pragma once
// A designer-authored run of segment plans, by name. Its kinds differ in how
// they produce the plans; nested generator plans in the result are left for
// the level builder to expand.
#include <string>
#include <utility>

#include "level/SegmentPlan.h"

class SegmentSequence {
public:
    explicit SegmentSequence(std::string name) : _name(std::move(name)) {}
    virtual ~SegmentSequence() = default;
    SegmentSequence(const SegmentSequence&) = delete;
    SegmentSequence& operator=(const SegmentSequence&) = delete;

    const std::string& name() const { return _name; }

    // Draws from the engine's generator where the kind is random.
    virtual SegmentPlans GenerateSegmentPlans() const = 0;

private:
    std::string _name;
};
