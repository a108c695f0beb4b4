// SPDX-License-Identifier: MIT
#include "platform/render/render_world.h"

namespace tb::render_detail {

// Keeps one registry per component type in a function-local static, built on first call, so
// registration works even during static initialisation.
Registry<MeshRenderer>& MeshRenderers() {
  static Registry<MeshRenderer> registry;
  return registry;
}
Registry<Camera>& Cameras() {
  static Registry<Camera> registry;
  return registry;
}
Registry<DirectionalLight>& Lights() {
  static Registry<DirectionalLight> registry;
  return registry;
}

}  // namespace tb::render_detail
