#pragma once
// What both front ends check around a replay: that the session fits the
// data it is about to run on, a store that starts as the recording did, and
// how the end of a replay differs from the recorded end.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "apps/session/Session.h"
#include "platform/store/KeyValueStore.h"

// Why `session` cannot be played on the data in `dataDir`, or nothing.
std::optional<std::string> RefusalToReplay(const Session& session, const std::filesystem::path& dataDir);

// A store in memory with the session's start values: a replay never writes
// to the player's own store file.
std::unique_ptr<KeyValueStore> StoreForReplay(const SessionStart& start);

// How `replayed` differs from `recorded` (the first store key that differs,
// the summaries when the replay has one), or an empty text when they are the same.
std::string EndDifferences(const SessionEnd& recorded, const SessionEnd& replayed);

class SessionPlayer;

// What a finished replay did not reproduce, one line each: the first frame
// whose state diverged, recorded frames left unplayed, and the differences
// at the end (when both ends are known). Empty when it reproduced everything.
std::string ReplayFaults(const Session& session, const SessionPlayer& player, const std::optional<SessionEnd>& replayedEnd);
