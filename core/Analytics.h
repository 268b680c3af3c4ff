#pragma once
// Level events for the publisher SDK. Each call goes to the running engine's
// SDK at the moment of the call, widens the level number to 64 bits, and
// expects nothing back. Scores are not passed on: the SDK takes none.
class Analytics {
public:
    static void LevelStarted(int levelNo);
    static void LevelCompleted(int levelNo, int score);
    static void LevelFailed(int levelNo, int score);
};
