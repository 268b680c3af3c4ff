/*
 * Picks the level number, then builds that level within one call and under one root object.
 * SetUpLevel seeds the engine's generator, takes a sequence from ChooseSequence and hands over to
 * LayOutLevel, which flattens the sequence into plans, places one segment per plan and passes each
 * segment's end on as the next one's start. The last end gives the length for ground and
 * decoration. The helpers read _levelObject and _segmentSequence without a null test, so they work
 * only after SetUpLevel has set both.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/AdminManager.h"
#include "core/OverrideSwitch.h"
#include "core/Persistence.h"
#include "core/SceneReference.h"
#include "core/Settings.h"
#include "level/CollectableManager.h"
#include "level/LevelAssigner.h"
#include "level/LevelDataError.h"
#include "level/LevelLimits.h"
#include "level/RandomStateGuard.h"
#include "level/Segment.h"
#include "level/SegmentSequence.h"
#include "level/Theme.h"
#include "level/ThemeManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {

// Null stands both for a missing switch and for a switch without an active profile, so callers
// test one pointer.
const OverrideProfile* ActiveProfile(const OverrideSwitch* overrideSwitch) {
    return overrideSwitch != nullptr ? overrideSwitch->ActiveProfile() : nullptr;
}

}  // namespace

void LevelManager::SetInitialLevel() {
    const AdminManager& admin = Referenced(adminManager, "LevelManager", "adminManager");
    const OverrideProfile* profile = ActiveProfile(overrideSwitch);
    if (admin.isInAdminMode() && admin.loadAdminSpecifiedLevel()) {
        levelNo = admin.adminSpecifiedLevel();
    } else if (profile != nullptr && profile->overrideLevelNo) {
        levelNo = profile->levelNo;
    } else {
        const std::int32_t stored = Persistence::GetInt(KeyForInt::HighestLevelReached);
        // Zero and negative stored values become 1: 0 gives 1, 7 stays 7.
        levelNo = stored < 2 ? 1 : stored;
    }
}

void LevelManager::IncrementLevel() {
    const AdminManager& admin = Referenced(adminManager, "LevelManager", "adminManager");
    const OverrideProfile* profile = ActiveProfile(overrideSwitch);
    // Both early returns come before the store, so a held level leaves the stored number
    // untouched. A level that was only started from an override or by the administrator is not
    // held: started at 40, it moves on to 41 and 41 is stored.
    if (profile != nullptr && profile->overrideLevelNo && profile->alwaysSameLevel) return;
    if (admin.isInAdminMode() && admin.keepLoadingAdminSpecifiedLevel()) return;
    // The last level stays the last rather than wrapping to the most negative.
    if (levelNo < std::numeric_limits<std::int32_t>::max()) ++levelNo;
    Persistence::SetInt(KeyForInt::HighestLevelReached, levelNo);
}

void LevelManager::CleanUpLevel() {
    if (Object* level = _levelObject.get()) scene().Destroy(*level);
}

namespace {

// The chain of sequences a plan came out of, innermost first.
struct Ancestry {
    const SegmentSequence* sequence;
    // Null for the level's own sequence, which ends the walk in ThrowIfCycle.
    std::shared_ptr<const Ancestry> outer;
};

struct UnpackEntry {
    std::shared_ptr<const SegmentPlan> plan;
    std::shared_ptr<const Ancestry> ancestry;
};

// Only the ancestors of a plan are searched, so a sequence may appear twice side by side but not
// inside itself. Sequences are compared by address, not by name.
void ThrowIfCycle(const SegmentSequence& next, const Ancestry& ancestry) {
    std::vector<const SegmentSequence*> chain;
    for (const Ancestry* link = &ancestry; link != nullptr; link = link->outer.get()) chain.push_back(link->sequence);
    auto repeated = std::find(chain.begin(), chain.end(), &next);
    if (repeated == chain.end()) return;
    std::string path;
    // The chain runs innermost first, so it is walked backwards from the repeated sequence. With A
    // holding B and B holding A, the chain is B, A and the message reads "A" -> "B" -> "A".
    for (auto it = repeated + 1; it-- != chain.begin();) path += "\"" + (*it)->name() + "\" -> ";
    throw LevelDataError("segment sequences form a cycle: " + path + "\"" + next.name() + "\"");
}

void ThrowIfTooMany(std::size_t count, const SegmentSequence& root) {
    // A count of exactly 10000 passes; 10001 throws.
    if (static_cast<std::int64_t>(count) > kMaxPlansPerLevel)
        throw LevelDataError("sequence \"" + root.name() + "\" expands to more than " +
                             std::to_string(kMaxPlansPerLevel) + " segment plans");
}

void AppendPlans(std::vector<UnpackEntry>& to, const SegmentPlans& plans, const std::shared_ptr<const Ancestry>& from) {
    for (const auto& plan : plans) {
        // Tested here because the expansion reads each plan without a null test.
        if (!plan) throw LevelDataError("sequence \"" + from->sequence->name() + "\" holds an empty plan");
        to.push_back({plan, from});
    }
}

}  // namespace

void LevelManager::SetUpLevel() {
    Referenced(collectableManager, "LevelManager", "collectableManager").ResetIndex();
    Random& random = engine().random();
    // The guard has to stand before Seed, or it would keep the seeded state. Seeding in turn comes
    // before the choice, so that any draw made while choosing also repeats with the level number.
    RandomStateGuard restoreRandom(random);
    random.Seed(levelNo);
    _segmentSequence = &ChooseSequence();
    Object& level = scene().Create("Level");
    _levelObject = level.ref();
    try {
        LayOutLevel();
    } catch (const LevelDataError&) {
        // Caught apart from the handler below, which would wrap the message again and put "level:
        // " in front of it twice.
        scene().Destroy(level);
        _levelObject.Reset();
        throw;
    } catch (const std::exception& fault) {
        scene().Destroy(level);
        _levelObject.Reset();
        throw LevelDataError(fault.what());
    }
}

const SegmentSequence& LevelManager::ChooseSequence() const {
    const OverrideProfile* profile = ActiveProfile(overrideSwitch);
    if (profile != nullptr && profile->overrideLevelGenerationSettings) {
        // An override without a sequence is a fault; it does not fall back to the settings.
        if (profile->segmentSequence == nullptr)
            throw LevelDataError("the override profile overrides level generation but names no segmentSequence");
        return *profile->segmentSequence;
    }
    const Settings& data = Referenced(settings, "LevelManager", "settings");
    if (data.levelAssigner == nullptr) throw LevelDataError("the settings name no levelAssigner");
    return data.levelAssigner->GetSegmentPlanSequenceForLevelNo(levelNo);
}

void LevelManager::LayOutLevel() {
    TransformInfo current;
    // Held until the layout ends, because SetUpSegment gives the segments pointers into these
    // plans.
    const SegmentPlans plans = UnpackSegmentPlans(_segmentSequence->GenerateSegmentPlans());
    for (std::size_t i = 0; i < plans.size(); ++i) {
        Segment& segment = SetUpSegment(*plans[i], static_cast<float>(i), current);
        current = segment.CalculateSegmentEndTransformInfo();
    }
    levelLength = current.position.z;
    if (buildDedicatedGround) BuildGround(levelLength);
    Referenced(themeManager, "LevelManager", "themeManager").DecorateLevel(levelLength, _levelObject.get()->transform());
}

SegmentPlans LevelManager::UnpackSegmentPlans(const SegmentPlans& segmentPlans) const {
    const auto root = std::make_shared<const Ancestry>(Ancestry{_segmentSequence, nullptr});
    std::vector<UnpackEntry> entries;
    AppendPlans(entries, segmentPlans, root);
    ThrowIfTooMany(entries.size(), *_segmentSequence);
    auto isGenerator = [](const UnpackEntry& entry) { return entry.plan->isSegmentPlanGenerator(); };
    // Each pass puts the plans of the selected sequence in the place of their generator, so the
    // order along the level is kept. From P, G, where G gives Q, H and H gives R, the passes yield
    // P, Q, H and then P, Q, R. A generator whose sequence yields no plans just disappears. The
    // loop ends because ThrowIfCycle keeps a chain from naming a sequence twice.
    while (std::any_of(entries.begin(), entries.end(), isGenerator)) {
        std::vector<UnpackEntry> expanded;
        expanded.reserve(entries.size());
        for (const UnpackEntry& entry : entries) {
            if (!entry.plan->isSegmentPlanGenerator()) {
                expanded.push_back(entry);
                continue;
            }
            const SegmentSequence& next = entry.plan->SelectGeneratorSequence();
            ThrowIfCycle(next, *entry.ancestry);
            AppendPlans(expanded, next.GenerateSegmentPlans(),
                        std::make_shared<const Ancestry>(Ancestry{&next, entry.ancestry}));
            ThrowIfTooMany(expanded.size(), *_segmentSequence);
        }
        entries = std::move(expanded);
    }
    SegmentPlans plans;
    plans.reserve(entries.size());
    for (UnpackEntry& entry : entries) plans.push_back(std::move(entry.plan));
    return plans;
}

Segment& LevelManager::SetUpSegment(const SegmentPlan& segmentPlan, float index, const TransformInfo& transformInfo) {
    const std::string prefab = segmentPlan.SelectSegmentPrefab();
    Object& level = *_levelObject.get();
    Segment* found = nullptr;
    // The try covers the copy alone, so its message can name the template while faults from SetUp
    // pass on unchanged.
    try {
        found = &engine().templates().Copy<Segment>(prefab, scene(), &level.transform());
    } catch (const std::runtime_error& fault) {
        throw LevelDataError("segment template \"" + prefab + "\": " + fault.what());
    }
    Segment& segment = *found;
    segment.transform().SetPosition(transformInfo.position);
    segment.transform().SetRotation(transformInfo.rotation);
    if (segmentPlan.overrideSegment) {
        // A determiner is replaced only when overrideSegment and its own flag are both set, and
        // before SetUp runs. The segment borrows it from the plan, so the plan must outlive its
        // use.
        if (segmentPlan.overrideWidth) segment.widthDeterminer = &segmentPlan.widthDeterminer;
        if (segmentPlan.overrideLength) segment.lengthDeterminer = &segmentPlan.lengthDeterminer;
    }
    segment.SetUp();
    // The index is made whole first: the name reads "Bend 3", not "Bend 3.000000".
    segment.object().SetName(prefab + " " + std::to_string(static_cast<std::int64_t>(index)));
    return segment;
}

void LevelManager::BuildGround(float groundLength) {
    // If CleanUpLevel was not called, the old ground still hangs under the previous root and would
    // lie beside the new one.
    if (Object* ground = _groundObject.get()) scene().Destroy(*ground);
    // Rounds up to whole blocks and adds four: a length of 101 gives 21 + 4 = 25 blocks, the last
    // placed at z 120. A length of 49980 gives exactly 10000, which still passes.
    const double blocks = std::ceil(static_cast<double>(groundLength) / 5.0) + 4.0;
    // Tested before the cast to an integer below, which is undefined for an infinite or NaN count.
    if (!std::isfinite(blocks) || blocks > static_cast<double>(kMaxGroundBlocksPerLevel))
        throw LevelDataError("a level of length " + std::to_string(groundLength) + " needs more than " +
                             std::to_string(kMaxGroundBlocksPerLevel) + " ground blocks");
    const ThemeManager& themes = Referenced(themeManager, "LevelManager", "themeManager");
    if (themes.currentTheme == nullptr) throw LevelDataError("the theme manager has no theme to give the ground model");
    const std::string& model = themes.currentTheme->groundBlockModelPrefab.name;
    Object& ground = scene().Create("Ground");
    // Under the root before any block is copied, so the handlers in SetUpLevel remove a half-laid
    // ground together with the root.
    ground.transform().SetParent(&_levelObject.get()->transform(), true);
    _groundObject = ground.ref();
    const std::int64_t count = static_cast<std::int64_t>(blocks);
    const TemplateLibrary& templates = engine().templates();
    for (std::int64_t i = 0; i < count; ++i) {
        Object& block = templates.Copy(baseGroundBlockPrefab, scene(), &ground.transform());
        // Worked out from the index instead of added up, so rounding errors do not build up along
        // the level.
        block.transform().SetPosition({0.0f, 0.0f, 5.0f * static_cast<float>(i)});
        block.transform().SetRotation(math::Identity);
        block.SetName("Ground Block " + std::to_string(i));
        Transform& inside = templates.Copy(model, scene(), &block.transform()).transform();
        inside.SetLocalPosition({0.0f, 0.0f, 0.0f});
        inside.SetLocalRotation(math::Identity);
    }
}
