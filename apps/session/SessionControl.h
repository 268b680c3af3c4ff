#pragma once
// A front end's --record and --replay. A recording writes the run into a
// session file as it goes and ends it with the store and the front end's
// summary. A replay starts the engine as the recording started (store,
// generator, publisher SDK delay, first scene), plays the recorded frames
// and input, and checks every frame's state, the store at the end and the
// summary against the recording. Wall-clock figures are not game state: the
// summary's wall_seconds is left out of the recorded line and of the
// comparison (the front end prints its own).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "apps/session/Session.h"
#include "apps/session/SessionPlayer.h"
#include "apps/session/SessionRecorder.h"

class Engine;
class KeyValueStore;

class SessionControl {
public:
    // For the front end called `frontEnd`: a recording into `recordPath`, or
    // a replay of `replayPath` checked against the data in `dataDir` (and,
    // when `onlyScene` is given, refused unless it starts at that scene);
    // the fault as text.
    static std::variant<std::unique_ptr<SessionControl>, std::string> Open(std::string frontEnd,
                                                                           const std::string& recordPath,
                                                                           const std::string& replayPath,
                                                                           const std::filesystem::path& dataDir,
                                                                           std::optional<int> onlyScene);

    // For a replay, a store in memory with the recorded start values (a
    // replay never writes to the player's store file); null for a recording.
    std::unique_ptr<KeyValueStore> ReplayStore() const;
    // The scene to load first: the recorded one for a replay, else `own`.
    int StartScene(int own) const { return _replay ? _replay->start.scene : own; }
    // Once the store is open and the generator seeded, before the first scene
    // loads: writes the start, or sets the recorded generator state and SDK
    // delay; then becomes the engine's frame feed. False (with a message on
    // stderr) when the recording cannot be written.
    bool Begin(Engine& engine, int scene, std::optional<int> sdkReadyFrames);
    // A replay's recorded number of frames.
    std::optional<std::int64_t> frames() const;
    // After the last frame and the store's save, with the front end's JSON
    // summary (empty when it has none): ends the recording, or compares the
    // replay with it. The exit status: 0, or 1 with the faults on stderr.
    int End(Engine& engine, const std::string& summaryJson);

private:
    explicit SessionControl(std::string frontEnd) : _frontEnd(std::move(frontEnd)) {}

    std::string _frontEnd;
    std::string _recordPath;
    std::string _dataHash;
    std::unique_ptr<SessionRecorder> _recorder;
    std::optional<Session> _replay;
    std::unique_ptr<SessionPlayer> _player;
};
