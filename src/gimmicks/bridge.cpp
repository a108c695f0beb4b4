// SPDX-License-Identifier: MIT
#include "gimmicks/bridge.h"

#include "common/names.h"
#include "platform/core/log.h"

namespace tb {
namespace {

bool IsBox(const Contact& contact) { return contact.other && contact.other->CompareTag(tags::kBox); }

}  // namespace

void Bridge::Describe(TypeBuilder<Bridge>& t) {
  t.Field("rb", &Bridge::rb, "state: this object's rigid body (first frame)");
  t.Field("onBox", &Bridge::onBox, "state: a box touches the piece");
}

void Bridge::OnFirstFrame() {
  rb = Object().GetComponent<RigidBody>();
  if (!rb) log::Warning("Bridge on \"" + Object().Name() + "\" has no RigidBody: it is never held");
}

void Bridge::OnTick() {
  if (rb) rb->SetKinematic(onBox);
}

void Bridge::OnContactBegin(const Contact& contact) {
  if (IsBox(contact)) onBox = true;
}

void Bridge::OnContactContinue(const Contact& contact) {
  if (IsBox(contact)) onBox = true;
}

// With two boxes on it, one leaving clears the flag until the other's next continue report.
void Bridge::OnContactEnd(const Contact& contact) {
  if (IsBox(contact)) onBox = false;
}

TILTBALL_COMPONENT(Bridge);

}  // namespace tb
