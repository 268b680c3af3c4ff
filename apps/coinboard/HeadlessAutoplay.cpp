/*
 * Wraps the file backend in the acknowledger, hands that to the store and the store to the engine,
 * then loads the game scene and lets the autoplayer act before every frame but the first. The
 * closing save goes through the same chain, so the changes it commits are announced ahead of the
 * second report.
 */
#include "apps/coinboard/HeadlessAutoplay.h"

#include <cstdint>
#include <cstdio>
#include <memory>

#include "apps/coinboard-sim/Autoplayer.h"
#include "apps/coinboard-sim/GameScreen.h"
#include "apps/coinboard/GameReport.h"
#include "apps/coinboard/SaveAcknowledger.h"
#include "platform/backends/headless/HeadlessEngine.h"
#include "platform/services/PublisherEventFile.h"
#include "platform/store/FileStore.h"
#include "scenes/GameData.h"
#include "scenes/GameScene.h"

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

void WriteReport(const GameData& data) {
    std::printf("game %s\n", GameReport(data).c_str());
    std::fflush(stdout);
}

}  // namespace

int RunHeadlessAutoplay(const std::string& storePath, float seconds, Log& log, GameData& data) {
    StoreOpening opening = OpenFileBackend(storePath, log);
    if (!opening.backend) return 1;  // the log said why
    auto backend = std::make_unique<SaveAcknowledger>(std::move(opening.backend), stdout);
    PublisherEventFile events(PublisherEventsBeside(storePath), log);  // outlives the engine that records into it
    HeadlessEngine headless(std::make_unique<KeyValueStore>(std::move(backend)), kFrameSeconds);
    headless.engine().publisherSdk().AttachEventLog(events);
    headless.engine().SetRenderingEnabled(false);  // nobody watches
    headless.audioRecorder().StopKeeping();        // nor listens
    RegisterGameScene(headless.engine(), data);
    headless.engine().LoadScene(kGameSceneIndex);
    headless.RunFrame();
    WriteReport(data);

    GameScreen screen(headless);
    Autoplayer player(screen);
    // Adding 0.5 before the cast rounds to the nearest whole frame, so 5 seconds give 300. The
    // frame already run counts as one of them, which is why the loop starts at 1; 0 seconds still
    // leave that single frame.
    const auto frames = static_cast<std::int64_t>(seconds / kFrameSeconds + 0.5f);
    for (std::int64_t frame = 1; frame < frames; ++frame) {
        // Multiplying the frame index in double keeps rounding errors from piling up over a long
        // run.
        player.Act(static_cast<float>(static_cast<double>(frame) * kFrameSeconds));
        headless.RunFrame();
    }
    headless.engine().store().Save();
    WriteReport(data);
    return 0;
}
