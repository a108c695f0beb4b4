// SPDX-License-Identifier: MIT
// Physics as game code sees it: rigid bodies, colliders with their materials, and the system that
// steps the world and delivers contact and trigger reports. Bullet stays behind these headers.
//
//   auto* body = Object().GetComponent<tb::RigidBody>();
//   body->AddForce({0, 2000, 0});          // continuous force for the next step, world axes
//   if (body->Velocity().Length() > 10) ...
//
// A collider without a RigidBody on its object or a parent is static; writing its object's
// transform moves it. Reports arrive after each fixed step through the components' contact and
// trigger hooks (see PhysicsSystem for their order).
#pragma once

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigid_body.h"
