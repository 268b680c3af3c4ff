#pragma once
// A new player's first five minutes on the real game scene, headless, and
// the screen (a UiDump) at the moments worth checking. The player taps the
// board once at 1 s ("Tap To Play"), then the sim's autoplay player (seed 1)
// plays: it follows the tutorial, buys, taps the board and closes the
// discovery card. At five minutes it opens the settings panel.
#include <map>
#include <string>

#include "apps/coinboard-sim/UiDump.h"

// Moments, in the order they come.
inline constexpr const char* kFirstScreen = "first screen";          // 0.8 s, nothing touched yet
inline constexpr const char* kAfterFirstTap = "after the first tap";  // 0.5 s after the tap on the board
inline constexpr const char* kFirstPurchase = "first purchase";       // 0.5 s after the money first went down
inline constexpr const char* kCoinFlight = "coin flight";             // a bought coin on its way to the board
inline constexpr const char* kCoinLanded = "coin landed";             // 0.5 s after the first coin landed
inline constexpr const char* kMoneyPopup = "money pop-up";            // 0.1 s after the first pop-up started
inline constexpr const char* kMergeOffer = "merge offer";             // the merge button became pressable
inline constexpr const char* kDiscoveryCard = "discovery card";       // the card has grown to full size
inline constexpr const char* kFiveMinutes = "five minutes in";
inline constexpr const char* kSettingsPanel = "settings panel";       // 0.5 s after the settings button
inline constexpr const char* kMoments[] = {kFirstScreen, kAfterFirstTap, kFirstPurchase, kCoinFlight,  kCoinLanded,
                                           kMoneyPopup,  kMergeOffer,    kDiscoveryCard, kFiveMinutes, kSettingsPanel};

// Plays the session once and keeps a dump of each moment that came; a
// moment that never came is missing from the map.
std::map<std::string, UiDump> PlayFirstSession();
// The screen at `moment` of one session played once per test program (the
// first call plays it); throws when the session never came to it.
const UiDump& FirstSessionAt(const char* moment);
