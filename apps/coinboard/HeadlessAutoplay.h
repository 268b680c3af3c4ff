#pragma once
// coinboard --headless --autoplay: the game scene on the headless engine,
// played by the sim's autoplayer for `seconds` of 1/60 s frames, as fast as
// it runs, with a store that acknowledges each save on stdout (see
// SaveAcknowledger.h). After the first frame, and again after the last one,
// stdout gets a line "game <GameReport>". The level notifications go to
// events.jsonl beside the store, as in the window. For watching programs:
// the kill loop and the tampered-store tests.
#include <string>

class GameData;
class Log;

int RunHeadlessAutoplay(const std::string& storePath, float seconds, Log& log, GameData& data);
