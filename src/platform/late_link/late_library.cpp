// SPDX-License-Identifier: MIT
#include "platform/late_link/late_library.h"

#include <dlfcn.h>

#include "platform/core/log.h"

namespace tb::late_link {

void LateLibrary::Open() {
  std::call_once(opened_, [this] {
    // As the program's own link would: functions bound on their first call (1.3 ms less than
    // RTLD_NOW for SDL's), and the library's own plug-ins resolve against it.
    handle_ = dlopen(soname_, RTLD_LAZY | RTLD_GLOBAL);
    if (handle_) return;
    const char* reason = dlerror();
    error_ = std::string("cannot load ") + soname_ + " (" + (reason ? reason : "unknown reason") + ")";
    log::Warning(error_ + ": " + needed_for_ + " will be missing");
  });
}

void* LateLibrary::Find(const char* symbol) {
  Open();
  if (!handle_) return nullptr;
  void* address = dlsym(handle_, symbol);
  if (!address) log::Warning(std::string(soname_) + " has no " + symbol + ": an older release than the game needs");
  return address;
}

const char* LateLibrary::Error() {
  Open();
  return error_.c_str();
}

}  // namespace tb::late_link
