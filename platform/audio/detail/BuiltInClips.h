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
// Each is made at 48 kHz on its first request (about a millisecond), once
// per process, and never changes after, so a pointer to it stays valid until
// the process ends. Made on request rather than all at start so that programs
// and tests that play none of them pay nothing.
#include <span>
#include <string_view>

class AudioClip;

// Null for a name that is not built in.
const AudioClip* FindBuiltInClip(std::string_view name);
// Every built-in name, in a fixed order.
std::span<const std::string_view> BuiltInClipNames();
