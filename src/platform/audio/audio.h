// SPDX-License-Identifier: MIT
// Sound: what game code may use. Everything else in this folder is private to the platform.
//
//   AudioClip    a decoded (or streamed) sound file, shared by name       audio_clip.h
//   AudioOutput  the component that plays a clip: volume, pitch, mute...  audio_output.h
//   AudioMixer   the process-wide mixer: groups "BGM" and "SE" and their
//                decibel parameters "BGMVol" and "SEVol"                  audio_mixer.h
//   AudioSystem  the engine system that drives OpenAL (or keeps the same
//                state silently, or renders into a WAV file)              audio_system.h
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_system.h"
