// SPDX-License-Identifier: MIT
#include "platform/ui/focus.h"

#include <cmath>
#include <limits>

namespace tb::ui {

namespace {

// Chooses the button a focus command leads to, puts the pointer on it and draws the ring. Move()
// turns the remembered handle into an index, NextFocus() scores the targets along the vector from
// Direction(), and the winner's centre goes into placedAt_. Focus lasts only while the pointer
// stays at that point, which Focused() checks.
Vec2 Direction(input::Command command) {
  switch (command) {
    case input::Command::FocusUp: return {0.0f, -1.0f};
    case input::Command::FocusDown: return {0.0f, 1.0f};
    case input::Command::FocusLeft: return {-1.0f, 0.0f};
    case input::Command::FocusRight: return {1.0f, 0.0f};
    default: return {};
  }
}

}  // namespace

int NextFocus(std::span<const FocusTarget> targets, int from, input::Command direction) {
  if (targets.empty()) return -1;
  // An index out of range counts as no focus.
  if (from < 0 || from >= static_cast<int>(targets.size())) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(targets.size()); ++i) {
      const Vec2 a = targets[i].Center(), b = targets[best].Center();
      // Centres within a pixel vertically count as one row, where the left one wins: (100, 101)
      // beats (300, 100.5).
      if (a.y < b.y - 1.0f || (std::fabs(a.y - b.y) <= 1.0f && a.x < b.x)) best = i;
    }
    return best;
  }
  const Vec2 dir = Direction(direction);
  const Vec2 origin = targets[from].Center();
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
    if (i == from) continue;
    const Vec2 d = targets[i].Center() - origin;
    const float along = d.x * dir.x + d.y * dir.y;
    // A command that is no focus direction has a zero vector, so every target is dropped here and
    // the result is -1.
    if (along <= 1.0f) continue;  // not that way
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Straight ahead beats a nearer button off to the side.
    const float score = along + 2.0f * across;
    // Moving right, a button 100 ahead and 60 aside scores 220 and loses to one 200 straight
    // ahead. Ties keep the earlier target.
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

void ButtonFocus::Move(std::span<const FocusTarget> targets, input::Command direction, input::InputDevice& device) {
  int from = -1;
  if (Focused(device.PointerPosition())) {
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
      // If the focused button is no longer among the targets, from stays -1 and the move starts
      // afresh.
      if (targets[i].button == focused_) from = i;
    }
  }
  const int next = NextFocus(targets, from, direction);
  if (next < 0) return;  // the edge of the screen: the focus stays
  focused_ = targets[next].button;
  placedAt_ = targets[next].Center();
  device.PointerMove(placedAt_);
}

Handle ButtonFocus::Focused(Vec2 pointer) const {
  if (!focused_) return {};
  return std::fabs(pointer.x - placedAt_.x) < 0.5f && std::fabs(pointer.y - placedAt_.y) < 0.5f ? focused_ : Handle{};
}

void ButtonFocus::DrawRing(DrawList& list, const ScreenRect& r, float scale) {
  const Color gold{1.0f, 0.8f, 0.15f, 1.0f};
  // The minimums keep the ring visible on small screens: at scale 0.25 the line is 3 pixels, not
  // 2.
  const float w = std::max(3.0f, 8.0f * scale);  // line width in pixels
  const float pad = std::max(2.0f, 6.0f * scale);
  const ScreenRect o{r.x0 - pad - w, r.y0 - pad - w, r.x1 + pad + w, r.y1 + pad + w};
  DrawSolid(list, {o.x0, o.y0, o.x1, o.y0 + w}, gold);
  DrawSolid(list, {o.x0, o.y1 - w, o.x1, o.y1}, gold);
  // The side bars fit between the top and bottom ones, so the corners are not drawn twice.
  DrawSolid(list, {o.x0, o.y0 + w, o.x0 + w, o.y1 - w}, gold);
  DrawSolid(list, {o.x1 - w, o.y0 + w, o.x1, o.y1 - w}, gold);
}

}  // namespace tb::ui
