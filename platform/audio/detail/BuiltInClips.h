#pragma once
// The sounds every game gets without sound files, made from tones, noise
// and a small room's echo:
//   "click"           a soft button pop
//   "tick"            a tiny bright tick, for counters that run often
//   "impact"          a heavy thud with a falling pitch and a metal rattle
//   "chime"           two bell notes rising a fifth: something good happened
//   "level_complete"  a rising major arpeggio into a wide ringing chord
//   "fanfare"         a quick bright run into a high chord with sparkle: a discovery
//   "whoosh"          two bands of airy noise sweeping up, with a sparkle at the top
//   "clink"           a metal coin dropped on another coin, with its bounce
//   "knock"           a coin landing on wood
//   "pop"             a round soft bloop with a ting: money arriving
//   "denied"          two soft low notes falling: not now
//   "tap"             a soft wooden tock: a finger on the board
// Each is a 48 kHz clip that lives until the process ends. Its samples are
// made on its first play (from under a millisecond for "tick" to about ten
// for "fanfare"), so that finding it, as loading the sound data does, costs
// nothing and a program pays only for the sounds it plays.
#include <span>
#include <string_view>

class AudioClip;

// Null for a name that is not built in.
const AudioClip* FindBuiltInClip(std::string_view name);
// Every built-in name, in a fixed order.
std::span<const std::string_view> BuiltInClipNames();
