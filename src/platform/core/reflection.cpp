// SPDX-License-Identifier: MIT
#include "platform/core/reflection.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace tb {

// Holds the table lookups behind the component registry, the name matching for "did you mean"
// hints, and the functions that carry field values to and from JSON. TypeBuilder and FieldCodec in
// the header wrap these functions in the closures stored in TypeInfo: a Check function returns an
// empty string or the error text, a Read function converts, a Write function fills a dump. The
// Read functions do no checking of their own, so a value has to pass the matching Check first.
// Lookups scan in registration order and return null when nothing matches.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const auto& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  for (const auto& op : operations) {
    if (op.name == operationName) return &op;
  }
  return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
  // Built on the first call, because TILTBALL_COMPONENT registers types while static objects of
  // other source files are being initialised, in an order that cannot be relied on.
  static TypeRegistry registry;
  return registry;
}

// Takes ownership; `type` must not be null. On a duplicate name the new TypeInfo is destroyed on
// return, so pointers already handed out for the first one stay valid. They also survive growth of
// the vector, since it stores owning pointers and not the TypeInfo objects themselves.
void TypeRegistry::Add(std::unique_ptr<TypeInfo> type) {
  if (Find(type->name)) {
    log::Warning("component type \"" + type->name + "\" is registered twice; the first one stays");
    return;
  }
  types_.push_back(std::move(type));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const auto& type : types_) {
    if (type->name == name) return type.get();
  }
  return nullptr;
}

// Matches the exact C++ type: a class derived from a registered one is not found through its base.
// GameObject::AddComponent falls back to plain construction when this returns null.
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  for (const auto& info : types_) {
    if (info->type == type) return info.get();
  }
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  all.reserve(types_.size());
  for (const auto& type : types_) all.push_back(type.get());
  // Registration order depends on static initialisation across source files, so sorting by name
  // gives callers a stable order.
  std::sort(all.begin(), all.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
  return all;
}

std::string TypeRegistry::Suggest(std::string_view name) const {
  std::vector<std::string> names;
  for (const auto& type : types_) names.push_back(type->name);
  return SuggestName(name, names);
}

namespace {
// Levenshtein distance ignoring case, kept in a single row: after pass i, row[j] is the cost of
// turning the first i characters of `a` into the first j of `b`. "spiner" against "Spinner" gives
// 1, for the one missing letter.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // Saves the previous pass's value before it is overwritten; it becomes the diagonal for the
      // next column.
      const size_t above = row[j];
      const bool same =
          std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}
}  // namespace

std::string SuggestName(std::string_view name, const std::vector<std::string>& candidates) {
  std::string best;
  // One more than the largest distance accepted, as the comparisons below are strict. A 5-letter
  // name allows 2 edits, a 12-letter name 4. Among equally close candidates the first one wins.
  size_t bestDistance = std::max<size_t>(2, name.size() / 3) + 1;
  for (const auto& candidate : candidates) {
    // The distance is at least the difference in length: most candidates need no comparison.
    const size_t longer = std::max(name.size(), candidate.size());
    if (longer - std::min(name.size(), candidate.size()) >= bestDistance) continue;
    const size_t distance = EditDistance(name, candidate);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

namespace field_codec {
namespace {
// A number that a float holds (1e308 would read as infinity).
bool IsFloat(const Json& value) { return value.is_number() && std::fabs(value.get<double>()) <= FLT_MAX; }
bool IsVec(const Json& value, size_t count) {
  if (!value.is_array() || value.size() != count) return false;
  return std::all_of(value.begin(), value.end(), IsFloat);
}
bool IsQuat(const Json& value) {
  if (!IsVec(value, 4)) return false;
  double lengthSquared = 0.0;
  for (const Json& item : value) lengthSquared += item.get<double>() * item.get<double>();
  // ReadQuat normalises the value, which needs a length clearly above zero; 1e-12 squared is a
  // length of 1e-6.
  return lengthSquared > 1e-12 && std::isfinite(lengthSquared);
}
}  // namespace

std::string CheckBool(const Json& value) { return value.is_boolean() ? "" : "expected true or false"; }
std::string CheckInt(const Json& value) {
  // Tests the value and not the JSON number type, so 3.0 passes and 2.5 does not. ReadInt goes
  // through double for the same reason, and the range test below keeps its cast to int defined.
  if (!value.is_number() || std::floor(value.get<double>()) != value.get<double>()) return "expected a whole number";
  if (value.get<double>() < INT_MIN || value.get<double>() > INT_MAX) {
    return "expected a whole number from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
  }
  return {};
}
std::string CheckFloat(const Json& value) {
  if (!value.is_number()) return "expected a number";
  return IsFloat(value) ? "" : "the number is too large (at most 3.4e38 either way)";
}
std::string CheckString(const Json& value) { return value.is_string() ? "" : "expected a string"; }
std::string CheckVec2(const Json& value) { return IsVec(value, 2) ? "" : "expected [x, y]"; }
std::string CheckVec3(const Json& value) { return IsVec(value, 3) ? "" : "expected [x, y, z]"; }
std::string CheckColor(const Json& value) {
  return IsVec(value, 4) || IsVec(value, 3) ? "" : "expected a colour [r, g, b, a] with values 0..1";
}
std::string CheckQuat(const Json& value) {
  // Three numbers are Euler degrees and may all be zero. Four numbers that reach the next line
  // failed only on length, so they get their own message.
  if (IsVec(value, 3) || IsQuat(value)) return {};
  if (IsVec(value, 4)) return "a quaternion of length 0 is no rotation";
  return "expected a rotation [x, y, z, w] or Euler degrees [x, y, z]";
}
std::string CheckList(const Json& value) { return value.is_array() ? "" : "expected a list"; }
bool IsNullReference(const Json& value) {
  return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
}
std::string ReferenceId(const Json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }
size_t ListSize(const Json& value) { return value.is_array() ? value.size() : 0; }
// `at` throws when the index is out of range; callers stay below ListSize, which is 0 for anything
// but an array.
const Json& ListItem(const Json& value, size_t index) { return value.at(index); }

bool ReadBool(const Json& value) { return value.get<bool>(); }
int ReadInt(const Json& value) { return static_cast<int>(value.get<double>()); }
float ReadFloat(const Json& value) { return value.get<float>(); }
std::string ReadString(const Json& value) { return value.get<std::string>(); }
Vec2 ReadVec2(const Json& value) { return {value[0].get<float>(), value[1].get<float>()}; }
Vec3 ReadVec3(const Json& value) { return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()}; }
// Accepts the three-number form that CheckColor lets through and makes it opaque with alpha 1.
Color ReadColor(const Json& value) {
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
          value.size() > 3 ? value[3].get<float>() : 1.0f};
}

Quat ReadQuat(const Json& value) {
  if (value.size() == 3) return Quat::FromEuler(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
  // Scales to unit length, so [0, 0, 0, 2] is read as [0, 0, 0, 1].
  return Quat{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()}.Normalized();
}

namespace {
// A value as the message shows it: its JSON, cut short when long.
std::string Shown(const Json& value) {
  std::string text = value.dump();
  // 37 characters plus the three dots keep the result at 40.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}
}  // namespace

std::string RestorePlain(const Json& value, bool& out) {
  if (!value.is_boolean()) return "holds true or false, not " + Shown(value);
  out = value.get<bool>();
  return {};
}
std::string RestorePlain(const Json& value, int& out) {
  // Unlike CheckInt this refuses 3.0, as WriteInt dumps integers. Unsigned values are compared as
  // uint64_t, because a huge one read as int64_t could turn negative and slip under the upper
  // limit.
  const bool whole = value.is_number_integer() &&
                     (value.is_number_unsigned() ? value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                                 : value.get<int64_t>() >= INT_MIN && value.get<int64_t>() <= INT_MAX);
  if (!whole) {
    return "holds a whole number from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ", not " +
           Shown(value);
  }
  out = value.get<int>();
  return {};
}
std::string RestorePlain(const Json& value, float& out) {
  // The strings WriteFloat dumps for non-finite values are not numbers, so they are refused here
  // and `out` keeps its value.
  if (!IsFloat(value)) return "holds a number from -3.4e38 to 3.4e38, not " + Shown(value);
  out = value.get<float>();
  return {};
}

void WriteBool(Json& out, bool value) { out = value; }
void WriteInt(Json& out, int value) { out = value; }
void WriteFloat(Json& out, float value) {
  // Non-finite numbers are not JSON; dumps show them as strings so a test can see them.
  if (std::isfinite(value))
    out = value;
  else
    out = std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
}
void WriteString(Json& out, std::string_view value) { out = std::string(value); }
void WriteVec2(Json& out, Vec2 value) { out = Json::array({value.x, value.y}); }
void WriteVec3(Json& out, Vec3 value) { out = Json::array({value.x, value.y, value.z}); }
void WriteColor(Json& out, Color value) { out = Json::array({value.r, value.g, value.b, value.a}); }
void WriteObject(Json& out, const GameObject* object) {
  if (object)
    out = object->Name();
  else
    out = nullptr;
}
// Gives text such as "Ball/Spinner". FieldCodec reads references by id, so this form is for people
// and tests reading a dump.
void WriteComponent(Json& out, const Component* component) {
  if (component)
    out = component->Object().Name() + "/" + component->Type().name;
  else
    out = nullptr;
}
void WriteQuat(Json& out, Quat value) { out = Json::array({value.x, value.y, value.z, value.w}); }
// Called before any item is added, so that an empty list is dumped as [] and not as null.
void MakeArray(Json& out) { out = Json::array(); }
// Adds a null placeholder for the caller to fill. The next append may move the array's storage, so
// finish writing through the returned reference before calling this again, as the list codec does.
Json& AppendItem(Json& array) {
  array.push_back(nullptr);
  return array.back();
}
}  // namespace field_codec

}  // namespace tb
