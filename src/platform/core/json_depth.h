// SPDX-License-Identifier: MIT
// A look at JSON text before it is parsed: how deep its arrays and objects nest. Copying,
// comparing and printing a parsed document recurse once per level, so a hostile file of a few
// hundred kilobytes of brackets would run the stack out; every reader of outside JSON (scenes,
// prefabs, materials, input scripts, replay state) refuses such text before parsing it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tb::json_depth {

// Far deeper than any file of ours needs (a scene nests 3 levels per generation of children).
inline constexpr int kMaxDepth = 128;

// The byte offset of the first '[' or '{' that opens level `limit` + 1 (strings skipped), or
// npos when the text stays within `limit`.
size_t FindTooDeep(std::string_view text, int limit = kMaxDepth);

// "line 3, column 17" of a byte offset.
std::string LineAndColumn(std::string_view text, size_t byte);

// Empty when the text nests within `limit`, else "line L, column C: arrays and objects nest
// deeper than N levels".
std::string DepthProblem(std::string_view text, int limit = kMaxDepth);

}  // namespace tb::json_depth
