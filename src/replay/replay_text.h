// SPDX-License-Identifier: MIT
// Reading and writing replays as text (docs/replay-format.md). Numbers are written in their
// shortest form that reads back to the same bits, so a replay survives the trip exactly. The
// last line is a check value over everything before it: a file that was cut short, edited or
// damaged on the way is refused with a clear message, as is a file that is no replay at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "replay/replay.h"

namespace tb::replay {

std::string ToText(const Replay& replay);

// False with `error` set ("<sourceName>: ..." or "<sourceName>:<line>: ...") when the text is not
// a replay this program can play; `out` is then unchanged.
bool FromText(std::string_view text, std::string_view sourceName, Replay& out, std::string& error);

// Reads a replay file; false with `error` set as FromText does, or when the file cannot be read.
bool ReadFile(const std::filesystem::path& file, Replay& out, std::string& error);

// Writes beside the target under a temporary name of its own and renames it in when whole, so
// that a failed write leaves any earlier file as it was and two writers never share a temporary
// file. Creates the folder. False with `error` set, naming the system's reason ("the disk is
// full" for a full disk). Every replay file the game keeps is written here.
bool WriteFile(const std::filesystem::path& file, const Replay& replay, std::string& error);
// The whole of a file; false when it cannot be read.
bool ReadWhole(const std::filesystem::path& file, std::string& out);
// The same for any text the game keeps beside its replays (`what` names it in errors: "ghost").
bool WriteWhole(const std::filesystem::path& file, std::string_view text, std::string_view what, std::string& error);

// The system's words for an errno, with a full disk (ENOSPC, EDQUOT) called that.
std::string SystemErrorText(int error);

// 64-bit FNV-1a of the bytes, as 16 hex digits (the file's check value and the state digests).
std::string Digest(std::string_view bytes);

}  // namespace tb::replay
