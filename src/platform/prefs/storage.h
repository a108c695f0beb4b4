// SPDX-License-Identifier: MIT
// Making committed writes durable where the file system does not by itself.
//
// The browser build keeps its files in memory and copies the data folder to IndexedDB only when
// asked: every committed write of the preferences store or of a replay calls FlushWrites(), so a
// tab closed right after loses nothing. On the desktop a committed write is already on disk and
// this does nothing.
#pragma once

namespace tb::storage {

void FlushWrites();

}  // namespace tb::storage
