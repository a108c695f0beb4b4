// SPDX-License-Identifier: MIT
#include "platform/core/json_depth.h"

namespace tb::json_depth {

// Scans raw JSON text once, without recursion or building a document, and turns the first bracket
// past the limit into a readable message. DepthProblem passes the offset from FindTooDeep to
// LineAndColumn.
size_t FindTooDeep(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        // With limit 2, "[[[" returns offset 2, the third bracket.
        if (++depth > limit) return i;
        break;
      case ']':
      case '}':
        // A stray closing bracket must not take the depth below 0, or later openings would be
        // undercounted.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return std::string_view::npos;
}

// Both numbers start at 1; columns count bytes, not characters.
std::string LineAndColumn(std::string_view text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string DepthProblem(std::string_view text, int limit) {
  const size_t at = FindTooDeep(text, limit);
  if (at == std::string_view::npos) return {};
  return LineAndColumn(text, at) + ": arrays and objects nest deeper than " + std::to_string(limit) + " levels";
}

}  // namespace tb::json_depth
