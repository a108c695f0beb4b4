// SPDX-License-Identifier: MIT
// Runs the engine core on the target: a scene file with a prefab and an override, reflected
// fields, an operation called later by name, a routine, rotations read back, and a scene switch
// at the end of a frame. Prints what it saw and "core check: N problems" last.
//
//   core_check DATA_DIR
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/core/scene.h"

namespace tb {

int gProblems = 0;

void Expect(bool ok, const std::string& what) {
  if (!ok) {
    ++gProblems;
    std::printf("PROBLEM: %s\n", what.c_str());
  }
}

// Turns its object a little every frame for `steps` frames (a routine), then, a scaled second
// later, calls its own "Finish" by name, which may switch scenes.
class CrossChecker : public Component {
 public:
  std::string label;
  float speed = 0.0f;  // degrees per frame about Y
  int steps = 0;
  Vec3 offset{};
  std::string nextScene;

  static void Describe(TypeBuilder<CrossChecker>& t) {
    t.Field("label", &CrossChecker::label);
    t.Field("speed", &CrossChecker::speed);
    t.Field("steps", &CrossChecker::steps);
    t.Field("offset", &CrossChecker::offset);
    t.Field("nextScene", &CrossChecker::nextScene);
    t.Operation("Finish", &CrossChecker::Finish);
    t.Routine("Turn", &CrossChecker::Turn);
  }

  void OnFirstFrame() override {
    StartRoutine("Turn");
    CallLater("Finish", 1.0f);
  }

  Routine Turn() {
    for (int i = 0; i < steps; ++i) {
      Vec3 euler = GetTransform().LocalEulerAngles();
      euler.y += speed;
      GetTransform().SetLocalEulerAngles(euler);
      ++turned;
      co_await NextFrame{};
    }
  }

  void Finish() {
    const Vec3 p = GetTransform().Position();
    const Vec3 e = GetTransform().LocalEulerAngles();
    const Quat q = GetTransform().Rotation();
    std::printf(
        "%s: turned %d, position %.4f %.4f %.4f, euler %.3f %.3f %.3f, quat %.5f %.5f %.5f %.5f, "
        "offset %.2f %.2f %.2f\n",
        label.c_str(), turned, p.x, p.y, p.z, e.x, e.y, e.z, q.x, q.y, q.z, q.w, offset.x, offset.y, offset.z);
    Expect(turned == steps, label + " turned " + std::to_string(turned) + " times, not " + std::to_string(steps));
    finished = true;
    if (!nextScene.empty()) scene::Load(nextScene);
  }

  int turned = 0;
  bool finished = false;
};
TILTBALL_COMPONENT(CrossChecker);

int Run(const char* dataDir) {
  assets::SetRoots({dataDir});
  Engine engine;
  const std::string error = engine.LoadSceneNow("First");
  Expect(error.empty(), "First does not load: " + error);
  if (!error.empty()) return 1;

  GameObject* alpha = engine.Find("Alpha");
  Expect(alpha && alpha->GetComponent<CrossChecker>() && alpha->GetComponent<CrossChecker>()->label == "アルファ",
         "Alpha and its UTF-8 label");
  if (alpha) {
    const Vec3 e = alpha->GetTransform().LocalEulerAngles();
    Expect(std::fabs(e.x - 30) < 1e-3f && std::fabs(e.y - 45) < 1e-3f && std::fabs(e.z - 60) < 1e-3f,
           "Euler angles read back as written");
  }
  GameObject* spinner = engine.Find("Spinner");
  Expect(spinner && spinner->GetComponent<CrossChecker>()->steps == 4, "the prefab's override");

  for (int frame = 0; frame < 90 && engine.ActiveSceneName() == "First"; ++frame) engine.RunFrame(1.0 / 60);
  Expect(engine.ActiveSceneName() == "Second", "the switch to Second, scene now \"" + engine.ActiveSceneName() + "\"");
  Expect(engine.Find("Alpha") == nullptr, "First's objects are gone after the switch");
  for (int frame = 0; frame < 90; ++frame) engine.RunFrame(1.0 / 60);
  GameObject* beta = engine.Find("Beta");
  Expect(beta && beta->GetComponent<CrossChecker>()->finished, "Beta's delayed call");

  // A broken scene is refused with a message naming the file and the field, and nothing changes.
  const std::string refused = engine.LoadSceneNow("Missing");
  Expect(!refused.empty() && engine.ActiveSceneName() == "Second", "a missing scene is refused");
  std::printf("game time %.4f s\n", engine.GameTime());
  return 0;
}

}  // namespace tb

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: core_check DATA_DIR\n");
    return 2;
  }
  tb::Run(argv[1]);
  std::printf("core check: %d problems\n", tb::gProblems);
  return tb::gProblems == 0 ? 0 : 1;
}
