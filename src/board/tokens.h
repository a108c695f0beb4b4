// SPDX-License-Identifier: MIT
// Player ids and secret tokens. A token is shown to its player once, at registration; the board
// keeps only its SHA-256, so a copy of the database lets nobody submit as anybody.
#pragma once

#include <string>
#include <string_view>

namespace tb::board {

// `bytes` random bytes from the system's generator, as lowercase hex.
std::string RandomHex(int bytes);
std::string Sha256Hex(std::string_view text);

}  // namespace tb::board
