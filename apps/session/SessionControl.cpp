/*
 * Manages one recording or one replay for a front end. Open settles which it is, Begin installs
 * the recorder or the player as the engine's frame feed, and End removes the feed and turns the
 * outcome into an exit status. Begin belongs before the first scene load, and End depends on the
 * recorder or player that Begin made.
 */
#include "apps/session/SessionControl.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "apps/session/DataFolderHash.h"
#include "apps/session/ReplayChecks.h"
#include "apps/session/SessionFile.h"
#include "platform/engine/Engine.h"

namespace {

// The summary without its wall-clock figure, as recorded and compared.
std::string GameSummary(const std::string& summaryJson) {
    // Empty stays empty, which the end comparison reads as "nothing reported".
    if (summaryJson.empty()) return summaryJson;
    // The false argument turns a parse error into a discarded value instead of an exception, and
    // such text is returned unchanged. The ordered type keeps the members in the order they were
    // written.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(summaryJson, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return summaryJson;
    json.erase("wall_seconds");
    return json.dump();
}

}  // namespace

std::variant<std::unique_ptr<SessionControl>, std::string> SessionControl::Open(std::string frontEnd,
                                                                               const std::string& recordPath,
                                                                               const std::string& replayPath,
                                                                               const std::filesystem::path& dataDir,
                                                                               std::optional<int> onlyScene) {
    std::unique_ptr<SessionControl> session(new SessionControl(std::move(frontEnd)));
    // A record path takes precedence, and replayPath is then not read. The hash is taken now, so
    // it describes the data as it was before the run.
    if (!recordPath.empty()) {
        session->_recordPath = recordPath;
        session->_dataHash = DataFolderHash(dataDir);
        return session;
    }
    auto read = ReadSessionFile(replayPath);
    if (auto* fault = std::get_if<std::string>(&read)) return *fault;
    // The session is moved into the object, and this reference points at the stored one.
    Session& replay = session->_replay.emplace(std::get<Session>(std::move(read)));
    if (onlyScene && replay.start.scene != *onlyScene)
        return replayPath + ": recorded by " + replay.start.recordedBy + " from scene " +
               std::to_string(replay.start.scene) + ", which " + session->_frontEnd +
               " cannot start at; play it in the window (coinboard --replay " + replayPath + ")";
    if (replay.frames.empty()) return replayPath + ": the session has no frames";
    // Comes last because it reads and hashes the whole data folder, while the checks above need
    // only the session.
    if (auto refusal = RefusalToReplay(replay, dataDir)) return replayPath + ": " + *refusal;
    return session;
}

std::unique_ptr<KeyValueStore> SessionControl::ReplayStore() const {
    // Null tells the caller to open its usual store.
    return _replay ? StoreForReplay(_replay->start) : nullptr;
}

bool SessionControl::Begin(Engine& engine, int scene, std::optional<int> sdkReadyFrames) {
    if (_replay) {
        // The recorded generator state replaces the engine's own, so the replay draws the same
        // random numbers. A recording without an SDK delay leaves the current setting alone.
        engine.random().SetState(_replay->start.random);
        if (_replay->start.sdkReadyFrames) engine.publisherSdk().SetReadyDelayFrames(*_replay->start.sdkReadyFrames);
        _player = std::make_unique<SessionPlayer>(*_replay);
        engine.SetFrameFeed(_player.get());
        return true;
    }
    // Captures the engine as it stands now, so nothing may change the store or draw random numbers
    // between this call and the first scene load.
    const SessionStart start{.recordedBy = _frontEnd,
                             .dataHash = _dataHash,
                             .scene = scene,
                             .sdkReadyFrames = sdkReadyFrames,
                             .random = engine.random().state(),
                             .store = engine.store().values()};
    _recorder = std::make_unique<SessionRecorder>(_recordPath, start);
    // The feed is installed only when the file is open; on false, the front end is expected to
    // stop.
    if (!_recorder->IsOpen()) {
        std::fprintf(stderr, "%s: cannot write the session to %s\n", _frontEnd.c_str(), _recordPath.c_str());
        return false;
    }
    engine.SetFrameFeed(_recorder.get());
    return true;
}

std::optional<std::int64_t> SessionControl::frames() const {
    if (!_replay) return std::nullopt;
    return static_cast<std::int64_t>(_replay->frames.size());
}

int SessionControl::End(Engine& engine, const std::string& summaryJson) {
    // Detached first, since the engine was given a plain pointer to an object that this class
    // owns.
    engine.SetFrameFeed(nullptr);
    const SessionEnd end{.store = engine.store().values(), .summary = GameSummary(summaryJson)};
    if (_recorder) {
        if (_recorder->Finish(end)) return 0;
        std::fprintf(stderr, "%s: the session file %s could not be written whole\n", _frontEnd.c_str(),
                     _recordPath.c_str());
        return 1;
    }
    const char* name = _frontEnd.c_str();
    if (!_replay->end)
        std::fprintf(stderr, "%s: the recording was cut short after %lld frames: there is no end to compare\n", name,
                     static_cast<long long>(_replay->frames.size()));
    // Runs even without a recorded end: a divergence or unplayed frames still count as faults.
    const std::string faults = ReplayFaults(*_replay, *_player, end);
    if (!faults.empty()) {
        std::fprintf(stderr, "%s: the replay does not reproduce the recording:\n%s", name, faults.c_str());
        return 1;
    }
    std::fprintf(stderr, "%s: the replay reproduces the recording: %lld frames%s\n", name,
                 static_cast<long long>(_player->framesPlayed()),
                 !_replay->end ? "" : summaryJson.empty() ? ", the store at the end" : ", the store at the end and the summary");
    // A recording that was cut short gives 1 even when its frames all matched, because its end
    // could not be compared.
    return _replay->end ? 0 : 1;
}
