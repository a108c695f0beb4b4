// SPDX-License-Identifier: MIT
// The platform log. Game lines go to every registered handler (the trace, the log file in the data
// folder) and, only when verbose, to stderr; warnings are the engine's own diagnostics (a missing
// sound, a damaged file) and go to stderr and the handlers.
#pragma once

#include <functional>
#include <string_view>

namespace tb::log {

enum class Level { Info, Warning };
using Handler = std::function<void(Level, std::string_view)>;

// Writes one game log line.
void Write(std::string_view line);
// Writes one engine warning: "tiltball: warning: <text>" on stderr.
void Warning(std::string_view text);

// Handlers run on the thread that writes the line (a loader thread too), in registration order.
// The id unregisters; a handler may unregister itself while it is being called.
int AddHandler(Handler handler);
void RemoveHandler(int id);

// When false, nothing goes to stderr (tests that expect warnings keep their output quiet).
void SetEchoToStderr(bool echo);
// When true, game lines go to stderr as well (`--verbose`); by default only warnings do.
void SetVerbose(bool verbose);

}  // namespace tb::log
