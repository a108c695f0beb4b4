// SPDX-License-Identifier: MIT
// The OpenAL functions the game calls, each opening OpenAL on its first call and then passing
// straight through. Headless runs mix into silence and never call one (a run that records its mix
// through the loopback device does). Without OpenAL no device opens and the game plays silent,
// as it does on a machine without a sound card.
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/late_link/late_library.h"

namespace {

// Gives the wrappers below the one LateLibrary they share, built the first time one of them runs.
// Building it only stores two pointers; dlopen waits until Find() is called, and the once_flag
// inside makes threads that arrive together through different functions wait for the same single
// attempt. A failed attempt is not repeated, so the fallback answers then hold until the process
// ends.
tb::late_link::LateLibrary& OpenAl() {
  // Both strings must outlive the library object, which keeps the pointers and copies nothing;
  // literals do. The second one is the subject of the warning, which reads "cannot load
  // libopenal.so.1 (reason): sound will be missing".
  static tb::late_link::LateLibrary library("libopenal.so.1", "sound");
  return library;
}

}  // namespace

// Each line: result type, name, parameters, the call's arguments, the answer without OpenAL.
#define TILTBALL_OPENAL_FUNCTIONS(X)                                                                                   \
  X(ALCdevice*, alcOpenDevice, (const ALCchar* devicename), (devicename), nullptr)                                     \
  X(ALCboolean, alcCloseDevice, (ALCdevice * device), (device), ALC_FALSE)                                             \
  X(ALCcontext*, alcCreateContext, (ALCdevice * device, const ALCint* attrlist), (device, attrlist), nullptr)          \
  X(void, alcDestroyContext, (ALCcontext * context), (context), )                                                      \
  X(ALCboolean, alcMakeContextCurrent, (ALCcontext * context), (context), ALC_FALSE)                                   \
  X(ALCboolean, alcIsExtensionPresent, (ALCdevice * device, const ALCchar* extname), (device, extname), ALC_FALSE)     \
  X(ALCdevice*, alcLoopbackOpenDeviceSOFT, (const ALCchar* deviceName), (deviceName), nullptr)                         \
  X(ALCboolean, alcIsRenderFormatSupportedSOFT, (ALCdevice * device, ALCsizei freq, ALCenum channels, ALCenum type),   \
    (device, freq, channels, type), ALC_FALSE)                                                                         \
  X(void, alcRenderSamplesSOFT, (ALCdevice * device, ALCvoid * buffer, ALCsizei samples), (device, buffer, samples), ) \
  X(ALenum, alGetError, (void), (), AL_INVALID_OPERATION)                                                              \
  X(void, alGenSources, (ALsizei n, ALuint * sources), (n, sources), )                                                 \
  X(void, alDeleteSources, (ALsizei n, const ALuint* sources), (n, sources), )                                         \
  X(void, alGenBuffers, (ALsizei n, ALuint * buffers), (n, buffers), )                                                 \
  X(void, alDeleteBuffers, (ALsizei n, const ALuint* buffers), (n, buffers), )                                         \
  X(void, alBufferData, (ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq),                \
    (buffer, format, data, size, freq), )                                                                              \
  X(void, alSourcef, (ALuint source, ALenum param, ALfloat value), (source, param, value), )                           \
  X(void, alSource3f, (ALuint source, ALenum param, ALfloat value1, ALfloat value2, ALfloat value3),                   \
    (source, param, value1, value2, value3), )                                                                         \
  X(void, alSourcei, (ALuint source, ALenum param, ALint value), (source, param, value), )                             \
  X(void, alGetSourcef, (ALuint source, ALenum param, ALfloat * value), (source, param, value), )                      \
  X(void, alGetSourcei, (ALuint source, ALenum param, ALint * value), (source, param, value), )                        \
  X(void, alSourcePlay, (ALuint source), (source), )                                                                   \
  X(void, alSourcePause, (ALuint source), (source), )                                                                  \
  X(void, alSourceStop, (ALuint source), (source), )                                                                   \
  X(void, alSourceQueueBuffers, (ALuint source, ALsizei nb, const ALuint* buffers), (source, nb, buffers), )           \
  X(void, alSourceUnqueueBuffers, (ALuint source, ALsizei nb, ALuint * buffers), (source, nb, buffers), )              \
  X(ALvoid, alDeferUpdatesSOFT, (void), (), )                                                                          \
  X(ALvoid, alProcessUpdatesSOFT, (void), (), )

// Puts OpenAl in front of the five fields of a list line, which makes the six arguments
// TILTBALL_LATE_FUNCTION takes. Parameter and argument lists keep their parentheses so that their
// inner commas do not split them, and a void function's line ends in a comma so that its fallback
// is an empty argument, giving a plain "return ;".
#define TILTBALL_PASS_THROUGH(...) TILTBALL_LATE_FUNCTION(OpenAl, __VA_ARGS__)
// Defines the functions at global scope with C linkage, so that ordinary calls can bind to them.
// Without the library the void ones leave their outputs untouched: alGenSources writes no names
// and alGetSourcei no value, so a caller must start from values of its own. alGetError then
// answers AL_INVALID_OPERATION on each call, so a loop that waits for AL_NO_ERROR would not end.
TILTBALL_OPENAL_FUNCTIONS(TILTBALL_PASS_THROUGH)
