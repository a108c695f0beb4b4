// SPDX-License-Identifier: MIT
#include "replay/final_state.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/reflection.h"
#include "platform/physics/rigid_body.h"
#include "replay/replay_text.h"

namespace tb::replay {
namespace {

// Reads the running scene and the reflected static fields into JSON, hashes that state, and saves
// and restores the fields that can be set back. CaptureState names each value "Type.field", the
// form FindStatic splits again for RestoreState and StaticFlag. The ball is looked up through the
// engine first and then by walking the object list, where one that is about to be destroyed is
// passed over.
const GameObject* FindBall(const Engine& engine) {
  if (const GameObject* ball = engine.Find("Player")) return ball;
  for (const auto& object : engine.Objects()) {
    if (object->Name() == "Player" && !object->IsDestroyPending()) return object.get();
  }
  return nullptr;
}

nlohmann::json Vector(Vec3 v) { return {v.x, v.y, v.z}; }

const StaticFieldInfo* FindStatic(std::string_view qualified) {
  // The split is at the first dot: "Player.goalFlg" looks for type "Player", then for field
  // "goalFlg" among its statics.
  const size_t dot = qualified.find('.');
  if (dot == std::string_view::npos) return nullptr;
  const TypeInfo* type = TypeRegistry::Get().Find(qualified.substr(0, dot));
  if (!type) return nullptr;
  for (const StaticFieldInfo& field : type->statics) {
    // The address points into the type's own table, and StaticFlag keeps it, so entries must not
    // move once flags are bound.
    if (field.name == qualified.substr(dot + 1)) return &field;
  }
  return nullptr;
}

}  // namespace

nlohmann::json FinalState(const Engine& engine) {
  nlohmann::json out;
  out["scene"] = engine.ActiveSceneName();
  if (const GameObject* ball = FindBall(engine)) {
    const Quat q = ball->GetTransform().Rotation();
    // The "ball" key comes into being here, so a scene without a ball has none; likewise the
    // velocities appear only when the ball has a rigid body.
    nlohmann::json& b = out["ball"];
    b["position"] = Vector(ball->GetTransform().Position());
    b["rotation"] = {q.x, q.y, q.z, q.w};
    if (const RigidBody* body = ball->GetComponent<RigidBody>()) {
      b["velocity"] = Vector(body->Velocity());
      b["angularVelocity"] = Vector(body->AngularVelocity());
    }
  }
  nlohmann::json& globals = out["globals"];
  // Set to an object first, so that with no static fields it is written as {} and not as null.
  globals = nlohmann::json::object();
  for (const TypeInfo* type : TypeRegistry::Get().All()) {
    for (const StaticFieldInfo& field : type->statics) field.dump(globals[type->name][field.name]);
  }
  return out;
}

// nlohmann::json keeps object keys sorted, so the order in which types register does not change
// the text that is hashed.
std::string FinalDigest(const Engine& engine) { return Digest(FinalState(engine).dump()); }

Vec3 BallPosition(const Engine& engine) {
  const GameObject* ball = FindBall(engine);
  // Without a ball this is the origin, which a caller cannot tell from a ball standing there.
  return ball ? ball->GetTransform().Position() : Vec3{};
}

std::vector<std::pair<std::string, std::string>> CaptureState() {
  std::vector<std::pair<std::string, std::string>> state;
  for (const TypeInfo* type : TypeRegistry::Get().All()) {
    for (const StaticFieldInfo& field : type->statics) {
      // A field without a restore function could not be set back, so it is left out here, though
      // FinalState still includes it.
      if (!field.restore) continue;
      nlohmann::json value;
      field.dump(value);
      state.emplace_back(type->name + "." + field.name, value.dump());
    }
  }
  return state;
}

std::vector<std::string> RestoreState(const std::vector<std::pair<std::string, std::string>>& state) {
  std::vector<std::string> refused;
  for (const auto& [name, text] : state) {
    const StaticFieldInfo* field = FindStatic(name);
    if (!field || !field->restore) {
      refused.push_back("this program has no plain value \"" + name + "\"");
      continue;
    }
    // Parsing with exceptions off gives a discarded value for bad text. One bad entry is thus
    // reported while the others are still applied; nothing is rolled back.
    const nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    const std::string problem = value.is_discarded() ? "is no JSON value" : field->restore(value);
    if (!problem.empty()) refused.push_back("\"" + name + "\" " + problem);
  }
  return refused;
}

// The lookup happens once, here. A flag built before its type is registered stays unbound and
// reads false from then on.
StaticFlag::StaticFlag(std::string qualifiedName) { field_ = FindStatic(qualifiedName); }

bool StaticFlag::Get() const {
  if (!field_) return false;
  // This writes to value_ although the method is const, so one flag must not be read from two
  // threads at once.
  field_->dump(value_);
  return value_.is_boolean() && value_.get<bool>();
}

}  // namespace tb::replay
