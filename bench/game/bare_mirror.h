// SPDX-License-Identifier: MIT
// The same bodies on bare Bullet, stepped beside the engine's world in the same run. Just before
// each internal step of the engine's world (its pre-tick callback) the mirror notes every
// collision object's state: pose, velocities, the forces the engine has handed over, sleep state;
// new objects get a copy of their shape. Then, after the engine's step, the bare world is put into
// that same state and stepped with Bullet's default settings, and its contact manifolds are
// scanned and diffed against the step before (what any game needs for contact begin / end). So
// both worlds step the same configuration every step, whatever the game code did in between.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace tb::game_bench {

class BareMirror {
 public:
  explicit BareMirror(btDiscreteDynamicsWorld& engineWorld);
  ~BareMirror();
  BareMirror(const BareMirror&) = delete;
  BareMirror& operator=(const BareMirror&) = delete;

  // Steps the bare world once from the state noted at the engine's last step (nothing before the
  // first). Timed: StepSeconds().
  void Step(float seconds);

  double StepSeconds() const { return stepSeconds_; }  // bare: apply the state, step, scan
  double NoteSeconds() const { return noteSeconds_; }  // spent inside the engine's step noting state
  long Steps() const { return steps_; }
  long ContactBegins() const { return begins_; }
  long ContactEnds() const { return ends_; }
  int Objects() const { return bare_.getNumCollisionObjects(); }
  void ResetTimes();

 private:
  struct Mirror;
  static void PreTick(btDynamicsWorld* world, btScalar step);
  void Note();
  std::unique_ptr<Mirror> NewMirror(const btCollisionObject& source);
  void ScanContacts();

  btDiscreteDynamicsWorld& engineWorld_;
  void* engineUserInfo_ = nullptr;
  // Bare Bullet as its examples set it up.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld bare_{&dispatcher_, &broadphase_, &solver_, &configuration_};

  std::unordered_map<const btCollisionObject*, std::unique_ptr<Mirror>> mirrors_;
  std::vector<std::unique_ptr<Mirror>> retired_;  // left the engine's world: leave the bare one next step
  std::vector<std::pair<const void*, const void*>> touching_, previous_;
  long noted_ = 0;
  long stepped_ = 0;
  double stepSeconds_ = 0.0;
  double noteSeconds_ = 0.0;
  long steps_ = 0;
  long begins_ = 0;
  long ends_ = 0;
};

}  // namespace tb::game_bench
