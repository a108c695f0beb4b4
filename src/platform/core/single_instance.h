// SPDX-License-Identifier: MIT
// The single-instance pattern of the persistent managers (music player, sound controller, ads).
//
//   void MusicPlayer::OnCreate() { ClaimSingleInstance(this); ... }
//
// The first instance is stored in T::instance and its object kept across scene loads; a later copy
// destroys its own object (at the end of the frame, before it reaches its first frame).
// `instance` is never cleared.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace tb {

// True when `self` became (or already is) the instance.
template <class T>
bool ClaimSingleInstance(T* self) {
  if (T::instance == nullptr) {
    T::instance = self;
    scene::KeepAcrossLoads(self->Object());
    return true;
  }
  if (T::instance == self) return true;
  scene::Destroy(self->Object());
  return false;
}

}  // namespace tb
