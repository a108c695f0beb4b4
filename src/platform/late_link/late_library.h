// SPDX-License-Identifier: MIT
// A shared library the program opens on the first call that needs it instead of at start-up.
// Headless runs (replays, the board's verifier, tests) never open a window or a sound device, and
// SDL with the window system and sound servers it brings is a sixth of such a run's memory.
#pragma once

#include <mutex>
#include <string>

namespace tb::late_link {

class LateLibrary {
 public:
  // `soname` is the file name the system loader knows (the ABI's, e.g. "libSDL2-2.0.so.0");
  // `needed_for` names what goes missing without it, for the one warning.
  LateLibrary(const char* soname, const char* needed_for) : soname_(soname), needed_for_(needed_for) {}

  // The address of `symbol`, opening the library on first use; null when the library or the
  // symbol is missing (each warned once). The library stays open until the process ends.
  void* Find(const char* symbol);
  // Why the library could not be opened, or "" when it opened or was never asked for.
  const char* Error();

 private:
  void Open();

  const char* soname_;
  const char* needed_for_;
  std::once_flag opened_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace tb::late_link

// Defines the C function `name` of a late library: `library()` gives the LateLibrary, the real
// function is looked up once (a thread-safe local static), and `when_missing` is the answer
// without it. The pointer's type comes from the library's own declaration of `name`, so a line
// that does not match the header does not compile.
#define TILTBALL_LATE_FUNCTION(library, result, name, parameters, arguments, when_missing) \
  extern "C" result name parameters {                                                      \
    static const auto real = reinterpret_cast<decltype(&::name)>(library().Find(#name));   \
    if (!real) return when_missing;                                                        \
    return real arguments;                                                                 \
  }
