#pragma once
// The game scene's level: its number and the segment-based level builder.
// The starting number comes from the first source that applies: the
// administrator's chosen level (administrator mode with its load flag), the
// override profile's level, then the stored highest level (at least 1).
// A build chooses a sequence for the number, expands it into segment plans,
// lays one segment after another (each starting where the previous one
// ends), optionally lays ground blocks under the length, all under one root
// object named "Level" that CleanUpLevel removes in one step.
#include <cstdint>
#include <string>

#include "core/ILevel.h"
#include "level/SegmentPlan.h"
#include "level/TransformInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class AdminManager;
class CollectableManager;
class Object;
class Segment;
class SegmentSequence;
class ThemeManager;
struct OverrideSwitch;
struct Settings;

class LevelManager : public Component, public ILevel {
public:
    ThemeManager* themeManager = nullptr;            // scene reference; decorates, and its theme gives the ground model
    const Settings* settings = nullptr;              // scene data; its levelAssigner chooses the sequence
    AdminManager* adminManager = nullptr;            // scene reference
    const OverrideSwitch* overrideSwitch = nullptr;  // scene data; none: no override
    CollectableManager* collectableManager = nullptr;  // scene reference; its placement index restarts per build
    bool buildDedicatedGround = false;               // lay ground blocks along the level
    std::string baseGroundBlockPrefab;               // template of one ground block, 5 units long
    std::int32_t levelNo = 0;  // 0 until SetInitialLevel; an administrator or override level may be below 1
    float levelLength = 0.0f;  // world z of the last segment's end, written by every build

    std::int32_t LevelNumber() const override { return levelNo; }
    void SetInitialLevel() override;
    // Advances the level and stores it as the highest level reached, unless
    // the override profile holds the level or the administrator keeps
    // loading the chosen one. The stored value is this level plus one, even
    // when a higher one was stored before.
    void IncrementLevel();
    // Destroys the built level's root, if there is one; it leaves the scene
    // at the end of the frame.
    void CleanUpLevel() override;

    // Builds the level for levelNo within this call. The generator is seeded
    // with levelNo for the build and put back afterwards, so one number with
    // the same data always gives the same level and later draws are as if no
    // build had happened. A previous root stays unless CleanUpLevel removed
    // it. A fault of the designer data stops the build with a LevelDataError;
    // the partial root is removed and the generator put back all the same.
    void SetUpLevel();

    // The root of the last build; null before one, after a failed one, or
    // once the root is gone. Valid until the end of the frame.
    Object* levelObject() const { return _levelObject.get(); }
    // The sequence of the last build; null before one.
    const SegmentSequence* segmentSequence() const { return _segmentSequence; }

private:
    const SegmentSequence& ChooseSequence() const;
    void LayOutLevel();
    // Expands generator plans, a pass at a time, until only plans naming
    // templates remain. Stops with a LevelDataError on a cycle of sequences
    // (with its path) or past kMaxPlansPerLevel plans.
    SegmentPlans UnpackSegmentPlans(const SegmentPlans& segmentPlans) const;
    Segment& SetUpSegment(const SegmentPlan& segmentPlan, float index, const TransformInfo& transformInfo);
    void BuildGround(float groundLength);

    Ref<Object> _levelObject;  // empty while no level is built
    Ref<Object> _groundObject;
    const SegmentSequence* _segmentSequence = nullptr;
};
