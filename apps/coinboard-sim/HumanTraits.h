#pragma once
// How the sim's model of a new person plays (HumanPlayer.h): every number
// the model draws from, in one place. Seconds are unscaled frame time. The
// defaults are a first-time player, set so that the model's first five
// minutes on the shipped data match what such players did in the game.
struct HumanTraits {
    // Reaction to a shop button lighting up (or the tutorial's hand
    // appearing): log-normal, so most looks are quick and a few are slow.
    float reactionMedianSeconds = 0.8f;
    float reactionLogSpread = 0.5f;  // standard deviation of the logarithm
    float reactionShortestSeconds = 0.3f;
    float reactionLongestSeconds = 3.0f;

    // Tapping the board while waiting: bursts of unhurried taps (1.3 to 3
    // a second) with rests of a few seconds between them, about 1.4 taps a
    // second in all. A tap's speed-up drains from 0.35 s after it, so the
    // gaps within a burst decide how much faster the board turns.
    int burstFewestTaps = 6;
    int burstMostTaps = 16;
    float tapGapShortestSeconds = 0.35f;  // between two taps of a burst
    float tapGapLongestSeconds = 0.75f;
    float restShortestSeconds = 1.5f;  // after a burst
    float restLongestSeconds = 3.2f;

    // Reading the discovery card once it has grown in, before Continue.
    float cardReadingShortestSeconds = 1.0f;
    float cardReadingLongestSeconds = 2.0f;
};
