// SPDX-License-Identifier: MIT
#include "platform/core/state_dump.h"

#include "platform/core/engine.h"
#include "platform/core/reflection.h"

namespace tb {

// Turns live objects and registered static fields into JSON by walking reflection data, where a
// field's own dump function writes its value into the slot named after it. The look-up by name
// only picks an object and hands it to the object dump; the globals dump walks the type registry
// instead. A component field without a dump function gets no key.
nlohmann::json DumpObject(const GameObject& object) {
  nlohmann::json out;
  out["active"] = object.ActiveInHierarchy();
  const Vec3 p = object.GetTransform().Position();
  const Quat q = object.GetTransform().Rotation();
  out["position"] = {p.x, p.y, p.z};
  out["rotation"] = {q.x, q.y, q.z, q.w};
  nlohmann::json components = nlohmann::json::object();
  for (const auto& component : object.Components()) {
    nlohmann::json fields = nlohmann::json::object();
    for (const FieldInfo& field : component->Type().fields) {
      if (field.dump) field.dump(*component, fields[field.name]);
    }
    // Two components of one type on an object: the second is "Type#2".
    std::string key = component->Type().name;
    // A third component of type Door finds "Door" and "Door#2" taken and becomes "Door#3"; reusing
    // a key would overwrite the earlier component's fields.
    for (int n = 2; components.contains(key); ++n) key = component->Type().name + "#" + std::to_string(n);
    components[key] = std::move(fields);
  }
  out["components"] = std::move(components);
  return out;
}

nlohmann::json DumpObjectNamed(const Engine& engine, std::string_view name) {
  if (const GameObject* active = engine.Find(name)) return DumpObject(*active);
  // Reached when no active object matches; objects already waiting for destruction are passed
  // over.
  for (const auto& object : engine.Objects()) {
    if (object->Name() == name && !object->IsDestroyPending()) return DumpObject(*object);
  }
  return nullptr;
}

nlohmann::json DumpGlobals() {
  nlohmann::json out = nlohmann::json::object();
  for (const TypeInfo* type : TypeRegistry::Get().All()) {
    if (type->statics.empty()) continue;
    nlohmann::json fields = nlohmann::json::object();
    for (const StaticFieldInfo& field : type->statics) field.dump(fields[field.name]);
    out[type->name] = std::move(fields);
  }
  return out;
}

}  // namespace tb
