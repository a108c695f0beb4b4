// SPDX-License-Identifier: MIT
// The board on PostgreSQL: see board_store.h. Any number of service and verifier processes on any
// number of machines share one database; a verifier claims the oldest queued run with
// FOR UPDATE SKIP LOCKED, so two never take the same run and none waits for another.
#pragma once

#include <memory>
#include <string>

#include "board/board_store.h"

namespace tb::board {

// Null with `error` set when the database cannot be reached or set up.
std::unique_ptr<BoardStore> OpenPostgresStore(const std::string& url, std::string* error);

}  // namespace tb::board
