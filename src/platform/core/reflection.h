// SPDX-License-Identifier: MIT
// Reflection: every component type registers its name, designer fields, operations and static
// fields in one registry. Scene files set fields by name, buttons / delayed calls / routines call
// operations by name, and state dumps read fields and statics through the same tables.
//
// Next to each component class:
//
//   class Spinner : public tb::Component {
//    public:
//     float speed = 90.0f;                // degrees per second
//     static void Describe(tb::TypeBuilder<Spinner>& t) {
//       t.Field("speed", &Spinner::speed, "turn rate in degrees per second");
//       t.Operation("Reverse", &Spinner::Reverse);
//     }
//     void Reverse();
//   };
//   TILTBALL_COMPONENT(Spinner);
//
// Field types understood: bool, int, float, std::string, Vec2, Vec3, Quat, Color, GameObject* (an
// object id), T* for a component type T (a component or object id), std::shared_ptr<A> for an
// asset type A with an AssetTraits specialisation (an asset name), and std::vector of any of those.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "common/color.h"
#include "common/quat.h"
#include "common/vec.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace tb {

using Json = nlohmann::json;

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Quat, Color, Object, ComponentRef, Asset, List };

// An asset type A is loadable from a field when this is specialised:
//   template <> struct AssetTraits<AudioClip> {
//     static constexpr const char* kKind = "audio clip";
//     static std::shared_ptr<AudioClip> Load(std::string_view name);  // null + warning if missing
//   };
template <class A>
struct AssetTraits;

// What a field's reader needs while a scene is built: id lookups into the scene being built.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  virtual GameObject* FindObject(std::string_view id) const = 0;
  // A component by its own id, or the first component on the object with that id accepted by
  // `accepts`.
  virtual Component* FindComponent(std::string_view id, const std::function<bool(Component&)>& accepts) const = 0;
};

// What validation needs: does an id exist, and which component types does it carry.
class ReferenceChecker {
 public:
  virtual ~ReferenceChecker() = default;
  // Empty when fine; otherwise the error text (e.g. "no object or component with id \"x\"").
  virtual std::string CheckObject(std::string_view id) const = 0;
  // `accepts` tells whether a component is of the wanted type; `typeName` is for the message.
  virtual std::string CheckComponent(std::string_view id, const std::function<bool(Component&)>& accepts,
                                     std::string_view typeName) const = 0;
};

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Float;
  FieldKind elementKind = FieldKind::Float;  // for lists
  std::string help;
  std::string refType;  // component type or asset kind, for messages
  // Checks a JSON value without building anything; empty string when valid.
  std::function<std::string(const Json&, const ReferenceChecker&)> validate;
  // Sets the member from a validated value.
  std::function<void(Component&, const Json&, const ReferenceResolver&)> apply;
  // The member's current value for state dumps.
  std::function<void(const Component&, Json&)> dump;
};

struct OperationInfo {
  std::string name;
  std::function<void(Component&)> call;        // plain operation
  std::function<Routine(Component&)> routine;  // routine (empty for plain operations)
};

struct StaticFieldInfo {
  std::string name;
  std::function<void(Json&)> dump;
  // Sets a plain value (bool, int, float) back from its dump; for a value of the wrong type or
  // out of range it changes nothing and says what the field holds. Empty for references, which
  // only a scene can bind. Replays restore process-wide state with it when their scene takes over.
  std::function<std::string(const Json&)> restore;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<StaticFieldInfo> statics;
  // Whether the type overrides the hook; decides which per-frame lists its instances join.
  bool hasTick = false;
  bool hasPhysicsStep = false;
  bool hasGui = false;
  // Overrides a trigger hook (entered, occupied, left): its object hears trigger volumes.
  bool hearsTriggers = false;
  // Overrides a contact hook (begin, continue, end).
  bool hearsContacts = false;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(std::unique_ptr<TypeInfo> type);
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;
  // The registered name closest to `name` (for "did you mean" hints), or empty.
  std::string Suggest(std::string_view name) const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
};

// The closest candidate by edit distance, or empty when none is close enough.
std::string SuggestName(std::string_view name, const std::vector<std::string>& candidates);

// ---- field codecs (defined in reflection.cpp) ----
namespace field_codec {
std::string CheckBool(const Json& value);
std::string CheckInt(const Json& value);
std::string CheckFloat(const Json& value);
std::string CheckString(const Json& value);
std::string CheckVec2(const Json& value);
std::string CheckVec3(const Json& value);
std::string CheckColor(const Json& value);
std::string CheckQuat(const Json& value);
std::string CheckList(const Json& value);
bool IsNullReference(const Json& value);
std::string ReferenceId(const Json& value);  // "" for null
size_t ListSize(const Json& value);
const Json& ListItem(const Json& value, size_t index);

bool ReadBool(const Json& value);
int ReadInt(const Json& value);
float ReadFloat(const Json& value);
std::string ReadString(const Json& value);
Vec2 ReadVec2(const Json& value);
Vec3 ReadVec3(const Json& value);
Color ReadColor(const Json& value);
Quat ReadQuat(const Json& value);

// A dumped plain value back into `out`; false (and `out` unchanged) when the JSON type differs.
// Empty when set, else what the value should have been ("holds true or false, not 3").
std::string RestorePlain(const Json& value, bool& out);
std::string RestorePlain(const Json& value, int& out);
std::string RestorePlain(const Json& value, float& out);

void WriteBool(Json& out, bool value);
void WriteInt(Json& out, int value);
void WriteFloat(Json& out, float value);
void WriteString(Json& out, std::string_view value);
void WriteVec2(Json& out, Vec2 value);
void WriteVec3(Json& out, Vec3 value);
void WriteColor(Json& out, Color value);
void WriteQuat(Json& out, Quat value);
void WriteObject(Json& out, const GameObject* object);       // its name, or null
void WriteComponent(Json& out, const Component* component);  // "Object/Type", or null
void MakeArray(Json& out);
Json& AppendItem(Json& array);
}  // namespace field_codec

// ---- compile-time description of one field type ----
template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static constexpr FieldKind kKind = FieldKind::Bool;
  static std::string Check(const Json& v, const ReferenceChecker&) { return field_codec::CheckBool(v); }
  static void Read(bool& out, const Json& v, const ReferenceResolver&) { out = field_codec::ReadBool(v); }
  static void Write(Json& out, const bool& v) { field_codec::WriteBool(out, v); }
};
template <>
struct FieldCodec<int> {
  static constexpr FieldKind kKind = FieldKind::Int;
  static std::string Check(const Json& v, const ReferenceChecker&) { return field_codec::CheckInt(v); }
  static void Read(int& out, const Json& v, const ReferenceResolver&) { out = field_codec::ReadInt(v); }
  static void Write(Json& out, const int& v) { field_codec::WriteInt(out, v); }
};
template <>
struct FieldCodec<float> {
  static constexpr FieldKind kKind = FieldKind::Float;
  static std::string Check(const Json& v, const ReferenceChecker&) { return field_codec::CheckFloat(v); }
  static void Read(float& out, const Json& v, const ReferenceResolver&) { out = field_codec::ReadFloat(v); }
  static void Write(Json& out, const float& v) { field_codec::WriteFloat(out, v); }
};
template <>
struct FieldCodec<std::string> {
  static constexpr FieldKind kKind = FieldKind::String;
  static std::string Check(const Json& v, const ReferenceChecker&) { return field_codec::CheckString(v); }
  static void Read(std::string& out, const Json& v, const ReferenceResolver&) { out = field_codec::ReadString(v); }
  static void Write(Json& out, const std::string& v) { field_codec::WriteString(out, v); }
};
template <>
struct FieldCodec<Vec2> {
  static constexpr FieldKind kKind = FieldKind::Vec2;
  static std::string Check(const Json& v, const ReferenceChecker&) { return field_codec::CheckVec2(v); }
  static void Read(Vec2& out, const Json& v, const ReferenceResolver&) { out = field_codec::ReadVec2(v); }
  static void Write(Json& out, const Vec2& v) { field_codec::WriteVec2(out, v); }
};
template <>
struct FieldCodec<Vec3> {
  static constexpr FieldKind kKind = FieldKind::Vec3;
  static std::string Check(const Json& v, const ReferenceChecker&) { return field_codec::CheckVec3(v); }
  static void Read(Vec3& out, const Json& v, const ReferenceResolver&) { out = field_codec::ReadVec3(v); }
  static void Write(Json& out, const Vec3& v) { field_codec::WriteVec3(out, v); }
};
template <>
struct FieldCodec<Color> {
  static constexpr FieldKind kKind = FieldKind::Color;
  static std::string Check(const Json& v, const ReferenceChecker&) { return field_codec::CheckColor(v); }
  static void Read(Color& out, const Json& v, const ReferenceResolver&) { out = field_codec::ReadColor(v); }
  static void Write(Json& out, const Color& v) { field_codec::WriteColor(out, v); }
};
// Rotations: [x, y, z, w] in dumps; a scene file may also give [x, y, z] Euler degrees.
template <>
struct FieldCodec<Quat> {
  static constexpr FieldKind kKind = FieldKind::Quat;
  static std::string Check(const Json& v, const ReferenceChecker&) { return field_codec::CheckQuat(v); }
  static void Read(Quat& out, const Json& v, const ReferenceResolver&) { out = field_codec::ReadQuat(v); }
  static void Write(Json& out, const Quat& v) { field_codec::WriteQuat(out, v); }
};
template <>
struct FieldCodec<GameObject*> {
  static constexpr FieldKind kKind = FieldKind::Object;
  static std::string Check(const Json& v, const ReferenceChecker& refs) {
    if (field_codec::IsNullReference(v)) return {};
    if (auto error = field_codec::CheckString(v); !error.empty()) return "expected an object id";
    return refs.CheckObject(field_codec::ReferenceId(v));
  }
  static void Read(GameObject*& out, const Json& v, const ReferenceResolver& refs) {
    out = field_codec::IsNullReference(v) ? nullptr : refs.FindObject(field_codec::ReferenceId(v));
  }
  static void Write(Json& out, GameObject* const& v) { field_codec::WriteObject(out, v); }
};
// Pointers to components: the id of a component, or of an object carrying one of that type.
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr FieldKind kKind = FieldKind::ComponentRef;
  static std::string Check(const Json& v, const ReferenceChecker& refs) {
    if (field_codec::IsNullReference(v)) return {};
    if (auto error = field_codec::CheckString(v); !error.empty()) return "expected a component or object id";
    return refs.CheckComponent(
        field_codec::ReferenceId(v), [](Component& c) { return dynamic_cast<C*>(&c) != nullptr; }, TypeNameOf());
  }
  static void Read(C*& out, const Json& v, const ReferenceResolver& refs) {
    out = nullptr;
    if (field_codec::IsNullReference(v)) return;
    Component* found =
        refs.FindComponent(field_codec::ReferenceId(v), [](Component& c) { return dynamic_cast<C*>(&c) != nullptr; });
    out = dynamic_cast<C*>(found);
  }
  static void Write(Json& out, C* const& v) { field_codec::WriteComponent(out, v); }
  static std::string TypeNameOf() {
    const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(C)));
    return info ? info->name : std::string("component");
  }
};
// Assets by name.
template <class A>
struct FieldCodec<std::shared_ptr<A>, std::void_t<decltype(AssetTraits<A>::kKind)>> {
  static constexpr FieldKind kKind = FieldKind::Asset;
  static std::string Check(const Json& v, const ReferenceChecker&) {
    if (field_codec::IsNullReference(v)) return {};
    return field_codec::CheckString(v).empty() ? std::string() : std::string("expected an asset name");
  }
  static void Read(std::shared_ptr<A>& out, const Json& v, const ReferenceResolver&) {
    out = field_codec::IsNullReference(v) ? nullptr : AssetTraits<A>::Load(field_codec::ReferenceId(v));
  }
  static void Write(Json& out, const std::shared_ptr<A>& v);
};
template <class A>
void FieldCodec<std::shared_ptr<A>, std::void_t<decltype(AssetTraits<A>::kKind)>>::Write(Json& out,
                                                                                         const std::shared_ptr<A>& v) {
  if constexpr (requires { AssetTraits<A>::NameOf(*v); }) {
    if (v) {
      field_codec::WriteString(out, AssetTraits<A>::NameOf(*v));
      return;
    }
  }
  field_codec::WriteString(out, v ? "<asset>" : "");
}
template <class E>
struct FieldCodec<std::vector<E>> {
  static constexpr FieldKind kKind = FieldKind::List;
  static std::string Check(const Json& v, const ReferenceChecker& refs) {
    if (auto error = field_codec::CheckList(v); !error.empty()) return error;
    for (size_t i = 0; i < field_codec::ListSize(v); ++i) {
      if (auto error = FieldCodec<E>::Check(field_codec::ListItem(v, i), refs); !error.empty()) {
        return "item " + std::to_string(i) + ": " + error;
      }
    }
    return {};
  }
  static void Read(std::vector<E>& out, const Json& v, const ReferenceResolver& refs) {
    out.clear();
    out.resize(field_codec::ListSize(v));
    for (size_t i = 0; i < out.size(); ++i) FieldCodec<E>::Read(out[i], field_codec::ListItem(v, i), refs);
  }
  static void Write(Json& out, const std::vector<E>& v) {
    field_codec::MakeArray(out);
    for (const auto& item : v) FieldCodec<E>::Write(field_codec::AppendItem(out), item);
  }
};

// ---- the builder that Describe() fills ----
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M>
  TypeBuilder& Field(std::string name, M T::*member, std::string help = {}) {
    using Codec = FieldCodec<M>;
    FieldInfo field;
    field.name = std::move(name);
    field.kind = Codec::kKind;
    field.help = std::move(help);
    field.validate = [](const Json& v, const ReferenceChecker& refs) { return Codec::Check(v, refs); };
    field.apply = [member](Component& c, const Json& v, const ReferenceResolver& refs) {
      Codec::Read(static_cast<T&>(c).*member, v, refs);
    };
    field.dump = [member](const Component& c, Json& out) { Codec::Write(out, static_cast<const T&>(c).*member); };
    info_.fields.push_back(std::move(field));
    return *this;
  }

  TypeBuilder& Operation(std::string name, void (T::*method)()) {
    OperationInfo op;
    op.name = std::move(name);
    op.call = [method](Component& c) { (static_cast<T&>(c).*method)(); };
    info_.operations.push_back(std::move(op));
    return *this;
  }

  TypeBuilder& Routine(std::string name, tb::Routine (T::*method)()) {
    OperationInfo op;
    op.name = std::move(name);
    op.routine = [method](Component& c) { return (static_cast<T&>(c).*method)(); };
    info_.operations.push_back(std::move(op));
    return *this;
  }

  // A process-wide field shown in the "globals" dump.
  template <class M>
  TypeBuilder& Static(std::string name, M* variable) {
    StaticFieldInfo field;
    field.name = std::move(name);
    field.dump = [variable](Json& out) { FieldCodec<M>::Write(out, *variable); };
    if constexpr (std::is_same_v<M, bool> || std::is_same_v<M, int> || std::is_same_v<M, float>) {
      field.restore = [variable](const Json& v) { return field_codec::RestorePlain(v, *variable); };
    }
    info_.statics.push_back(std::move(field));
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
bool RegisterComponentType(const char* name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = typeid(T);
  info->create = [] { return std::make_unique<T>(); };
  info->hasTick = !std::is_same_v<decltype(&T::OnTick), void (Component::*)()>;
  info->hasPhysicsStep = !std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>;
  info->hasGui = !std::is_same_v<decltype(&T::OnGui), void (Component::*)()>;
  using TriggerHook = void (Component::*)(const Contact&);
  info->hearsTriggers = !std::is_same_v<decltype(&T::OnTriggerEntered), TriggerHook> ||
                        !std::is_same_v<decltype(&T::OnTriggerOccupied), TriggerHook> ||
                        !std::is_same_v<decltype(&T::OnTriggerLeft), TriggerHook>;
  info->hearsContacts = !std::is_same_v<decltype(&T::OnContactBegin), TriggerHook> ||
                        !std::is_same_v<decltype(&T::OnContactContinue), TriggerHook> ||
                        !std::is_same_v<decltype(&T::OnContactEnd), TriggerHook>;
  TypeBuilder<T> builder(*info);
  T::Describe(builder);
  TypeRegistry::Get().Add(std::move(info));
  return true;
}

}  // namespace tb

// One line after each component class registers it with the engine.
#define TILTBALL_COMPONENT(Type) \
  [[maybe_unused]] static const bool tiltball_registered_##Type = ::tb::RegisterComponentType<Type>(#Type)

namespace tb {
template <class T>
T& GameObject::AddComponent() {
  const TypeInfo* type = TypeRegistry::Get().Find(std::type_index(typeid(T)));
  std::unique_ptr<Component> component = type ? type->create() : std::make_unique<T>();
  return static_cast<T&>(AttachComponent(std::move(component), type, true));
}
}  // namespace tb
