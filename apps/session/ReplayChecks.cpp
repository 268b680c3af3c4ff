/*
 * Holds a replay against its recording at both ends. Before the run, the data folder's hash must
 * equal the recorded one, and a memory store is filled with the recorded start values. Afterwards
 * the player's first divergence, its frame count and the end state are turned into text, where an
 * empty result means no difference was found.
 */
#include "apps/session/ReplayChecks.h"

#include <fmt/format.h>

#include "apps/session/DataFolderHash.h"
#include "apps/session/SessionPlayer.h"
#include "platform/store/MemoryBackend.h"

namespace {

// These texts are compared as well as printed, so the types must look different: an integer 1
// gives 1, a float gives 1 (float), and a string gives "1".
std::string Shown(const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) return fmt::format("{} (float)", *f);
    return "\"" + std::get<std::string>(value) + "\"";
}

std::string Shown(const StoreSnapshot& store, const std::string& key) {
    const auto found = store.find(key);
    // Without quotes, so a missing key differs from one that holds this word as a string.
    return found == store.end() ? "absent" : Shown(found->second);
}

}  // namespace

std::optional<std::string> RefusalToReplay(const Session& session, const std::filesystem::path& dataDir) {
    const std::string hash = DataFolderHash(dataDir);
    if (hash == session.start.dataHash) return std::nullopt;
    return fmt::format(
        "the session was recorded on designer data with hash {}, but {} hashes to {}: the data has changed, "
        "so the replay would not be the same game (pass --data-dir with the data it was recorded on)",
        session.start.dataHash, dataDir.string(), hash);
}

std::unique_ptr<KeyValueStore> StoreForReplay(const SessionStart& start) {
    // Copies the start values, so saves made during the replay leave the session unchanged.
    return std::make_unique<KeyValueStore>(std::make_unique<MemoryBackend>(std::make_shared<StoreSnapshot>(start.store)));
}

std::string EndDifferences(const SessionEnd& recorded, const SessionEnd& replayed) {
    std::string differences;
    // Both sides are walked because a key may exist in just one. The first pass finds keys that
    // changed or vanished; the second, reached only when the first found nothing, finds keys that
    // the replay added.
    for (const StoreSnapshot* side : {&recorded.store, &replayed.store}) {
        for (const auto& [key, value] : *side) {
            if (Shown(recorded.store, key) == Shown(replayed.store, key)) continue;
            differences += fmt::format("the store at the end differs first at {}: recorded {}, replayed {}\n", key,
                                       Shown(recorded.store, key), Shown(replayed.store, key));
            break;
        }
        if (!differences.empty()) break;
    }
    // A front end that reports nothing (the window) has no summary to hold against the recording.
    if (!replayed.summary.empty() && recorded.summary != replayed.summary)
        differences += fmt::format("the summary differs:\n  recorded {}\n  replayed {}\n", recorded.summary, replayed.summary);
    return differences;
}

std::string ReplayFaults(const Session& session, const SessionPlayer& player, const std::optional<SessionEnd>& replayedEnd) {
    std::string faults;
    const auto recordedFrames = static_cast<std::int64_t>(session.frames.size());
    if (const auto frame = player.firstDivergence()) {
        // The player counts frames from 1, so frame 1 is frames[0].
        const RecordedFrame& recorded = session.frames[static_cast<std::size_t>(*frame - 1)];
        faults += fmt::format("the state diverges first at frame {} of {} (recorded state hash {:08x})\n", *frame,
                              recordedFrames, recorded.stateHash);
    }
    if (player.framesPlayed() < recordedFrames)
        faults += fmt::format("only {} of the {} recorded frames were played\n", player.framesPlayed(), recordedFrames);
    // A recording that was cut short has no end, and is judged by its frames alone.
    if (session.end && replayedEnd) faults += EndDifferences(*session.end, *replayedEnd);
    return faults;
}
