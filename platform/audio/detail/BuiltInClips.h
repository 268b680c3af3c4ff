#pragma once
// The sounds every game gets without sound files, made from tones and noise:
//   "click"           a short soft button pop
//   "tick"            a tiny bright tick, for counters that run often
//   "impact"          a heavy thud with a falling pitch
//   "chime"           two bell notes rising a fifth: something good happened
//   "level_complete"  a rising major arpeggio into a wide ringing chord (stereo)
//   "whoosh"          a swell of rising airy noise with a sparkle at the top
//   "clink"           a metal coin tapping another coin
//   "knock"           a coin knocking on wood
// Each is made at 48 kHz on its first request (a few milliseconds), once per
// process, and never changes after, so a pointer to it stays valid until the
// process ends. Made on request rather than all at start so that programs
// and tests that play none of them pay nothing.
#include <string_view>

class AudioClip;

// Null for a name that is not built in.
const AudioClip* FindBuiltInClip(std::string_view name);
