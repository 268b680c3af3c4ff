/*
 * Maps a 1-based level number to a segment sequence: the tutorial list is used up first, then the
 * looping list is cycled by remainder. Both branches only record a pointer and a label, so one
 * null check at the end covers either list and names the faulty entry.
 */
#include "level/LoopingLevelAssigner.h"

#include <string>

#include "level/LevelDataError.h"

const SegmentSequence& LoopingLevelAssigner::GetSegmentPlanSequenceForLevelNo(std::int32_t levelNumber) const {
    const std::string what = "level assigner \"" + name() + "\"";
    // Checked before the subtraction, which the most negative number would overflow.
    if (levelNumber < 1) throw LevelDataError(what + " has no sequence for level " + std::to_string(levelNumber) +
                                              "; levels start at 1");
    const std::size_t i = static_cast<std::size_t>(levelNumber) - 1;
    const std::size_t tutorials = tutorialSegmentSequences.size();
    const SegmentSequence* sequence = nullptr;
    std::string entry;
    if (i < tutorials) {
        sequence = tutorialSegmentSequences[i];
        entry = "tutorialSegmentSequences/" + std::to_string(i);
    } else {
        if (loopingSegmentSequences.empty())
            throw LevelDataError(what + " has no loopingSegmentSequences for level " + std::to_string(levelNumber) +
                                 " after its " + std::to_string(tutorials) + " tutorial levels");
        // With 3 tutorials and 2 looping sequences, level 6 gives i = 5 and (5 - 3) % 2 = 0, the
        // same entry as level 4.
        const std::size_t looped = (i - tutorials) % loopingSegmentSequences.size();
        sequence = loopingSegmentSequences[looped];
        entry = "loopingSegmentSequences/" + std::to_string(looped);
    }
    if (sequence == nullptr) throw LevelDataError(what + " " + entry + " is empty");
    return *sequence;
}
