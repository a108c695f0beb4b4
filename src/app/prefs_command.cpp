// SPDX-License-Identifier: MIT
#include "app/prefs_command.h"

#include <charconv>
#include <optional>

#include "platform/prefs/prefs.h"

namespace tb {

// Carries out one action on the preferences store, reading a key, writing a key or listing them
// all, and turns the outcome into an exit code. The arguments are checked in full, including the
// number to be stored, before the store is opened, so a mistyped command leaves it alone. Values
// go to `out` and complaints to `err`, which keeps the output fit for a script to read.
const char* const kPrefsUsage =
    "usage: tiltball prefs get KEY          print the value stored for KEY\n"
    "       tiltball prefs set KEY VALUE    store the integer VALUE for KEY\n"
    "       tiltball prefs list             print every KEY=VALUE\n"
    "       [--data-dir DIR]                use DIR instead of $XDG_DATA_HOME/tiltball\n";

namespace {

constexpr int kDone = 0;
constexpr int kProblem = 1;
constexpr int kBadArguments = 2;
constexpr double kBusyWaitSeconds = 5.0;

// The whole text must be the number: "12x" stops at the x and is refused, "3000000000" overflows
// int and is refused, and "-5" passes. std::from_chars also refuses leading spaces and a plus
// sign.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

int BadArguments(std::ostream& err, const std::string& why) {
  err << "tiltball prefs: " << why << "\n" << kPrefsUsage;
  return kBadArguments;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err) {
  if (args.empty()) return BadArguments(err, "missing action (get, set or list)");
  const std::string& action = args[0];
  // The counts include the action itself, so "set KEY VALUE" is 3; 0 marks an unknown action.
  const size_t expected = action == "get" ? 2 : action == "set" ? 3 : action == "list" ? 1 : 0;
  if (expected == 0) return BadArguments(err, "unknown action \"" + action + "\"");
  if (args.size() != expected) return BadArguments(err, "wrong number of arguments for " + action);

  std::optional<int> value;
  if (action == "set") {
    value = ParseInt(args[2]);
    if (!value) return BadArguments(err, "VALUE must be a whole number that fits in 32 bits, not \"" + args[2] + "\"");
  }

  const std::filesystem::path file = PrefsFile(dataDir);
  auto store = PrefsStore::Open(file);
  if (action == "get") {
    const auto found = store->Find(args[1]);
    if (!found) {
      err << "tiltball prefs: no value stored for \"" << args[1] << "\" in " << file.string() << "\n";
      return kProblem;
    }
    out << *found << "\n";
  } else if (action == "set") {
    // A file that another program is writing takes the value a moment later.
    if (!store->SetInt(args[1], *value) && !store->SaveWaitingWrites(kBusyWaitSeconds)) {
      // Reached only when both the direct write and the wait for a busy file have failed.
      err << "tiltball prefs: \"" << args[1] << "\" was not saved to " << file.string() << "\n";
      return kProblem;
    }
  } else {
    for (const auto& [key, stored] : store->All()) out << key << "=" << stored << "\n";
  }
  return kDone;
}

}  // namespace tb
