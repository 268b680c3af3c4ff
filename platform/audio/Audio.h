#pragma once
// What the game uses of the sound: sources on objects, the mixer with its
// groups and exposed parameters, and the clip library, all reached through
// engine().audio().
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
