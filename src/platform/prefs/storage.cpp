// SPDX-License-Identifier: MIT
#include "platform/prefs/storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tb::storage {

void FlushWrites() {
#ifdef __EMSCRIPTEN__
  // The page's storage script (platform/web/storage_pre.js) owns the IndexedDB copy; without it
  // (the node build) there is nothing to flush.
  EM_ASM({
    if (Module["tiltballFlushData"]) Module["tiltballFlushData"]();
  });
#endif
}

}  // namespace tb::storage
