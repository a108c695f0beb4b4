// SPDX-License-Identifier: MIT
#include "platform/render/light.h"

#include "platform/render/render_world.h"

namespace tb {

// Keeps a shared list of directional lights in step with their components and picks the one that
// lights the scene. Enabling a light adds it to the list, disabling or destroying it takes it out,
// and MainLight returns the first entry whose object is active and not about to be destroyed.
void DirectionalLight::Describe(TypeBuilder<DirectionalLight>& t) {
  t.Field("color", &DirectionalLight::color, "light colour [r,g,b,a]");
  t.Field("intensity", &DirectionalLight::intensity, "multiplies the colour");
  t.Field("shadows", &DirectionalLight::shadows, "cast shadows");
  t.Field("shadowStrength", &DirectionalLight::shadowStrength, "0: shadows invisible, 1: only ambient light in shadow");
  t.Field("shadowDistance", &DirectionalLight::shadowDistance, "metres of the view that get shadows");
}

void DirectionalLight::OnEnabled() {
  render_detail::Lights().Add(this);
  registered_ = true;
}

void DirectionalLight::OnDisabled() {
  render_detail::Lights().Remove(this);
  registered_ = false;
}

// The list holds raw pointers, so a light must leave it before it dies; registered_ avoids a
// second removal after OnDisabled.
void DirectionalLight::OnDestroy() {
  if (registered_) render_detail::Lights().Remove(this);
  registered_ = false;
}

DirectionalLight* MainLight() {
  for (DirectionalLight* light : render_detail::Lights().Items()) {
    if (light->Object().ActiveInHierarchy() && !light->Object().IsDestroyPending()) return light;
  }
  return nullptr;
}

TILTBALL_COMPONENT(DirectionalLight);

}  // namespace tb
