// SPDX-License-Identifier: MIT
// The SDL functions the game calls, each opening SDL on its first call and then passing straight
// through. Only a window run, a controller or rumble ever calls one, so a headless run never
// maps SDL, the window system or the sound servers. Without SDL each answers as SDL does when
// it cannot start (init fails, nothing opens, SDL_GetError says why).
#include <SDL.h>

#include "platform/late_link/late_library.h"

namespace {

// Hands out the single LateLibrary behind the SDL wrappers and behind the SDL_GetError fallback,
// which asks it for the reason of a failed load. A function-local static is built on first use, so
// the wrappers work even when a global object's constructor in another source file calls one
// before main, and C++ guarantees that threads racing here build it once. Building it loads
// nothing: the load happens in the first Find() or Error(). The outcome holds for the whole run,
// so an SDL that could not be loaded at first is not tried again.
tb::late_link::LateLibrary& Sdl() {
  // The first string goes to dlopen as it stands, and it names the binary interface that the
  // included SDL 2 headers describe. The compiler checks the list against those headers, not
  // against the library found at run time, so the name and the headers have to change together.
  // The second string must read well before "will be missing": a failed load logs "cannot load
  // libSDL2-2.0.so.0 (reason): the window, controllers and rumble will be missing". That is logged
  // once, and without a handle Find() returns null before it looks up a symbol, so no warning per
  // function follows.
  static tb::late_link::LateLibrary library("libSDL2-2.0.so.0", "the window, controllers and rumble");
  // Returned by reference because the object holds a once_flag and cannot be copied, and because
  // the SDL_GetError fallback hands its caller a pointer into the error text stored there. That
  // text is written only during the one load attempt, so the pointer stays good through later
  // calls.
  return library;
}

}  // namespace

// Each line: result type, name, parameters, the call's arguments, the answer without SDL.
#define TILTBALL_SDL_FUNCTIONS(X)                                                                                      \
  X(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)                                                               \
  X(void, SDL_QuitSubSystem, (Uint32 flags), (flags), )                                                                \
  X(Uint32, SDL_WasInit, (Uint32 flags), (flags), 0)                                                                   \
  X(const char*, SDL_GetError, (void), (), Sdl().Error())                                                              \
  X(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)                            \
  X(SDL_bool, SDL_ResetHint, (const char* name), (name), SDL_FALSE)                                                    \
  X(Uint64, SDL_GetPerformanceCounter, (void), (), 0)                                                                  \
  X(Uint64, SDL_GetPerformanceFrequency, (void), (), 1)                                                                \
  X(int, SDL_PollEvent, (SDL_Event * event), (event), 0)                                                               \
  X(int, SDL_PushEvent, (SDL_Event * event), (event), -1)                                                              \
  X(const Uint8*, SDL_GetKeyboardState, (int* numkeys), (numkeys), nullptr)                                            \
  X(SDL_Window*, SDL_GetKeyboardFocus, (void), (), nullptr)                                                            \
  X(SDL_Window*, SDL_GetMouseFocus, (void), (), nullptr)                                                               \
  X(void, SDL_WarpMouseInWindow, (SDL_Window * window, int x, int y), (window, x, y), )                                \
  X(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),                      \
    (title, x, y, w, h, flags), nullptr)                                                                               \
  X(void, SDL_DestroyWindow, (SDL_Window * window), (window), )                                                        \
  X(SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id), nullptr)                                                      \
  X(Uint32, SDL_GetWindowID, (SDL_Window * window), (window), 0)                                                       \
  X(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window), 0)                                                    \
  X(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h), )                                  \
  X(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window), -1)                                               \
  X(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags), -1)                            \
  X(void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface * icon), (window, icon), )                              \
  X(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)                                                       \
  X(int, SDL_GetCurrentDisplayMode, (int displayIndex, SDL_DisplayMode* mode), (displayIndex, mode), -1)               \
  X(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect), -1)                     \
  X(void, SDL_EnableScreenSaver, (void), (), )                                                                         \
  X(void, SDL_DisableScreenSaver, (void), (), )                                                                        \
  X(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,                                                                  \
    (void* pixels, int width, int height, int depth, int pitch, Uint32 format),                                        \
    (pixels, width, height, depth, pitch, format), nullptr)                                                            \
  X(void, SDL_FreeSurface, (SDL_Surface * surface), (surface), )                                                       \
  X(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)                                     \
  X(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context), )                                                  \
  X(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context), -1)                      \
  X(void, SDL_GL_ResetAttributes, (void), (), )                                                                        \
  X(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)                                         \
  X(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)                                                       \
  X(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h), )                             \
  X(void, SDL_GL_SwapWindow, (SDL_Window * window), (window), )                                                        \
  X(int, SDL_NumJoysticks, (void), (), -1)                                                                             \
  X(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index), SDL_FALSE)                                 \
  X(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int device_index), (device_index), -1)                           \
  X(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index), nullptr)                      \
  X(void, SDL_GameControllerClose, (SDL_GameController * controller), (controller), )                                  \
  X(SDL_GameController*, SDL_GameControllerFromInstanceID, (SDL_JoystickID joyid), (joyid), nullptr)                   \
  X(Sint16, SDL_GameControllerGetAxis, (SDL_GameController * controller, SDL_GameControllerAxis axis),                 \
    (controller, axis), 0)                                                                                             \
  X(Uint8, SDL_GameControllerGetButton, (SDL_GameController * controller, SDL_GameControllerButton button),            \
    (controller, button), 0)                                                                                           \
  X(SDL_bool, SDL_GameControllerHasSensor, (SDL_GameController * controller, SDL_SensorType type), (controller, type), \
    SDL_FALSE)                                                                                                         \
  X(int, SDL_GameControllerSetSensorEnabled, (SDL_GameController * controller, SDL_SensorType type, SDL_bool enabled), \
    (controller, type, enabled), -1)                                                                                   \
  X(int, SDL_GameControllerGetSensorData,                                                                              \
    (SDL_GameController * controller, SDL_SensorType type, float* data, int num_values),                               \
    (controller, type, data, num_values), -1)                                                                          \
  X(int, SDL_GameControllerRumble,                                                                                     \
    (SDL_GameController * controller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble, Uint32 duration_ms),  \
    (controller, low_frequency_rumble, high_frequency_rumble, duration_ms), -1)                                        \
  X(int, SDL_NumSensors, (void), (), 0)                                                                                \
  X(SDL_SensorType, SDL_SensorGetDeviceType, (int device_index), (device_index), SDL_SENSOR_INVALID)                   \
  X(SDL_Sensor*, SDL_SensorOpen, (int device_index), (device_index), nullptr)                                          \
  X(void, SDL_SensorClose, (SDL_Sensor * sensor), (sensor), )                                                          \
  X(int, SDL_SensorGetData, (SDL_Sensor * sensor, float* data, int num_values), (sensor, data, num_values), -1)        \
  X(int, SDL_NumHaptics, (void), (), 0)                                                                                \
  X(SDL_Haptic*, SDL_HapticOpen, (int device_index), (device_index), nullptr)                                          \
  X(void, SDL_HapticClose, (SDL_Haptic * haptic), (haptic), )                                                          \
  X(int, SDL_HapticRumbleSupported, (SDL_Haptic * haptic), (haptic), -1)                                               \
  X(int, SDL_HapticRumbleInit, (SDL_Haptic * haptic), (haptic), -1)                                                    \
  X(int, SDL_HapticRumblePlay, (SDL_Haptic * haptic, float strength, Uint32 length), (haptic, strength, length), -1)   \
  X(int, SDL_HapticRumbleStop, (SDL_Haptic * haptic), (haptic), -1)

// Expands one list line into one function. For SDL_PollEvent the first call runs
// Sdl().Find("SDL_PollEvent") and keeps the address in a static local of that function; later
// calls only test the pointer and call through it, with no further symbol lookup. A null result is
// kept as well, so a symbol the library lacks is warned about once and its fallback is used from
// then on. The macro of the same name for OpenAL has another body, so the two sources must stay
// separate translation units, or the first must undefine it.
#define TILTBALL_PASS_THROUGH(...) TILTBALL_LATE_FUNCTION(Sdl, __VA_ARGS__)
// The fallbacks also serve when SDL loads but lacks one symbol, so each has to make sense on its
// own. SDL_PollEvent answers 0, which ends a loop that drains events; SDL_NumJoysticks answers -1
// and SDL_NumSensors 0, and a loop counting up from 0 runs no turn for either.
// SDL_GetPerformanceFrequency answers 1, so without SDL elapsed time works out as (0 - 0) / 1 = 0
// instead of dividing by zero. SDL_GetWindowSize and SDL_GL_GetDrawableSize write nothing, and
// SDL_GetKeyboardState gives null without setting numkeys, so callers need starting values and a
// null check.
TILTBALL_SDL_FUNCTIONS(TILTBALL_PASS_THROUGH)
