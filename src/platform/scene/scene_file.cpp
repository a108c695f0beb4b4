// SPDX-License-Identifier: MIT
// Scene and prefab files: JSON parsing, prefab expansion with overrides, and validation of the
// whole file against the component registry before anything is built.
//
// Object keys: id, name, tag, active, parent (an id), position [x,y,z], rotation ([x,y,z] Euler
// degrees or [x,y,z,w]), scale, components [{ "type": T, "id": optional, field: value, ... }],
// children [objects]. A prefab instance: { "prefab": NAME, "id", and any object key for its root,
// "overrides": { "<id inside the prefab>": { object keys, "components": { "<type or component
// id>": { field: value } }, "addComponents": [ ... ] } } }. Other top-level keys are kept as extras.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/core/assets.h"
#include "platform/core/json_depth.h"
#include "platform/core/reflection.h"
#include "platform/scene/scene_data.h"

namespace tb {
namespace {

using nlohmann::json;

// Keys an object may carry in a file; any other is reported by AddObject. "__scopeRoot" is missing
// here because ExpandPrefab adds it itself, and AddObject skips it before looking in this list.
const std::vector<std::string> kObjectKeys = {"id",       "name",  "tag",        "active",   "parent", "position",
                                              "rotation", "scale", "components", "children", "prefab", "overrides"};
// Has no "id", "parent" or "children", so an override cannot rename or move objects. ExpandPrefab
// depends on this: it holds pointers into the object tree while the overrides are applied.
const std::vector<std::string> kOverrideKeys = {"name",     "tag",   "active",     "position",
                                                "rotation", "scale", "components", "addComponents"};

// Limits that keep a hostile file from taking the machine: every scene of ours stays far below
// them (at most 4 generations of children, no prefab inside a prefab, under 300 objects).
constexpr int kMaxChildDepth = 32;     // generations of "children" below a root
constexpr int kMaxPrefabDepth = 8;     // prefabs instancing prefabs
constexpr size_t kMaxObjects = 50000;  // objects one scene expands to, prefabs included
// "Did you mean" hints for ids compare a name with every id of the scene: past this many the
// errors come without one, so that a file of ten thousand bad references is still checked fast.
constexpr int kMaxIdHints = 20;
// Transforms that stay finite through a run: stages span under 100 m, and float positions far out
// lose the precision physics needs long before they overflow.
constexpr double kMaxCoordinate = 100000.0;  // m from the origin, per axis
// These range texts repeat the numeric limits by hand, so a changed limit needs its text changed
// too.
constexpr const char* kCoordinateRange = "each coordinate from -100000 to 100000 m";
constexpr double kMaxScale = 100000.0;
// 0 is a scale: an object kept out of sight until it grows (a goal's sparks, a sign's other face).
constexpr const char* kScaleRange = "each factor from -100000 to 100000";
constexpr double kMaxDegrees = 1e6;
constexpr const char* kDegreesRange = "Euler degrees from -1000000 to 1000000";

// One object after prefab expansion but before validation. AddObject fills it with ids already
// scoped, and Validate turns each one into the ObjectData at the same index.
struct RawObject {
  json data;  // the object's keys, overrides applied
  std::string id;
  // May name an object that does not exist or comes later; Validate checks both once all ids are
  // known.
  std::string parentId;  // resolved id of the parent ("" for a root)
  std::string scope;     // prefix for references made inside a prefab
  std::string file;      // where it was written, for messages
};

// State shared by the mutually recursive AddObject and ExpandPrefab, and then handed to Validate.
// One context serves one document.
struct ParseContext {
  // The caller's own list, held by reference, so problems from expansion are still there when
  // Validate decides whether the scene is usable.
  std::vector<std::string>& errors;
  // In the order of expansion, with an object ahead of its "children". Positions here become the
  // parent indices of the finished scene.
  std::vector<RawObject> objects;
  std::vector<std::string> prefabStack;                      // to report prefab cycles
  std::vector<std::pair<std::string, std::string>> aliases;  // "<instance>/<root id>" -> instance id
  // Numbers the objects without an id. It counts across the whole document, prefabs included, so
  // that two unnamed objects in different places do not both become "#0".
  int anonymous = 0;
  bool tooMany = false;  // kMaxObjects reached: nothing more is expanded
};

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A value as a message shows it: its JSON, cut short when long.
std::string Shown(const json& value) {
  std::string text = value.dump();
  // 57 characters and the three dots make exactly 60, the longest text that is shown uncut.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

// Gives an empty string when SuggestName has no suggestion, so callers can append the result
// without a test.
std::string Hint(std::string_view name, const std::vector<std::string>& candidates) {
  const std::string suggestion = SuggestName(name, candidates);
  return suggestion.empty() ? std::string() : " (did you mean " + Quote(suggestion) + "?)";
}

// Start of a message about one object, such as: goal.json: object "goal1/flag" (Flag). The name is
// left out unless it is a string, because this also runs on objects whose fields are not validated
// yet.
std::string Where(const std::string& file, const std::string& id, const json& object) {
  std::string where = file + ": object " + Quote(id);
  if (object.contains("name") && object["name"].is_string()) where += " (" + object["name"].get<std::string>() + ")";
  return where;
}

bool ReadText(const std::filesystem::path& file, std::string& text) {
  // Binary mode keeps line endings as they are in the file, so the parser's byte positions fit the
  // text that was read.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

// Returns false with one message added when the text is too deeply nested or is not valid JSON.
// `out` is assigned only on success.
bool ParseJson(std::string_view text, const std::string& file, json& out, std::vector<std::string>& errors) {
  // Before the parser builds anything that later copies would recurse through.
  if (std::string problem = json_depth::DepthProblem(text); !problem.empty()) {
    errors.push_back(file + ": " + problem + "; no scene or prefab needs that many");
    return false;
  }
  // parse_error derives from json::exception, so its handler has to stay first; otherwise the
  // general one would take syntax errors and lose the line and column.
  try {
    out = json::parse(text.begin(), text.end());
    return true;
  } catch (const json::parse_error& error) {
    std::string message = error.what();
    // nlohmann's text starts with "[json.exception.parse_error.101] parse error at line 1, ...: ".
    if (auto colon = message.find(": "); colon != std::string::npos) message = message.substr(colon + 2);
    // The parser counts bytes from 1, while the offset passed on counts from 0: an error at byte 1
    // becomes offset 0. A byte of 0 means no position and also maps to 0.
    errors.push_back(file + ": " + json_depth::LineAndColumn(text, error.byte == 0 ? 0 : error.byte - 1) + ": " +
                     message);
    return false;
  } catch (const json::exception& error) {
    // A number too large for any JSON number type ("number overflow parsing '1e999999'") is an
    // out_of_range error, with no byte position.
    std::string message = error.what();
    if (auto bracket = message.find("] "); bracket != std::string::npos) message = message.substr(bracket + 2);
    errors.push_back(file + ": " + message);
    return false;
  }
}

// Writes one entry of an instance's "overrides" into an object of the prefab copy. It goes on
// after a bad key, so one run reports every problem. Values are not checked here; Validate sees
// the merged object later. JSON object keys iterate in sorted order, so "addComponents" is applied
// before "components", and an override can also reach a component that was just added.
void ApplyOverride(json& target, const json& override, const std::string& where, std::vector<std::string>& errors) {
  for (auto it = override.begin(); it != override.end(); ++it) {
    const std::string& key = it.key();
    if (key == "components") {
      if (!it->is_object()) {
        errors.push_back(where + ": \"components\" override must be an object keyed by type or component id");
        continue;
      }
      for (auto comp = it->begin(); comp != it->end(); ++comp) {
        json* match = nullptr;
        if (target.contains("components") && target["components"].is_array()) {
          for (auto& candidate : target["components"]) {
            if (!candidate.is_object()) continue;
            // The first component in list order whose id or type equals the key wins. With two
            // components of the same type, the type name reaches only the first; the second needs
            // an id to be addressed.
            if ((candidate.contains("id") && candidate["id"] == comp.key()) ||
                (candidate.contains("type") && candidate["type"] == comp.key())) {
              match = &candidate;
              break;
            }
          }
        }
        if (!match) {
          errors.push_back(where + ": override of component " + Quote(comp.key()) +
                           ": the prefab object has no such component");
          continue;
        }
        if (!comp->is_object()) {
          errors.push_back(where + ": override of component " + Quote(comp.key()) + " must be an object");
          continue;
        }
        // Replaces each named field whole, or adds it when the prefab did not set it; fields not
        // named keep the prefab's value. A misspelled field gets in here and is reported by
        // Validate as unknown.
        for (auto field = comp->begin(); field != comp->end(); ++field) (*match)[field.key()] = field.value();
      }
    } else if (key == "addComponents") {
      if (!it->is_array()) {
        errors.push_back(where + ": \"addComponents\" must be a list");
        continue;
      }
      // An object may have no component list at all, so one is made before anything is appended.
      if (!target.contains("components")) target["components"] = json::array();
      for (const auto& comp : *it) target["components"].push_back(comp);
    } else if (std::find(kOverrideKeys.begin(), kOverrideKeys.end(), key) != kOverrideKeys.end()) {
      target[key] = it.value();
    } else {
      errors.push_back(where + ": unknown override key " + Quote(key) + Hint(key, kOverrideKeys));
    }
  }
}

// Declared early because ExpandPrefab calls it for each object of a prefab, while AddObject calls
// ExpandPrefab for each instance it meets.
void AddObject(ParseContext& ctx, const json& object, const std::string& parentId, const std::string& scope,
               const std::string& file, int childDepth);

// Returns the parsed prefab, or null after adding a message. The pointer leads into a std::map
// whose entries are not erased, so loading further prefabs does not invalidate it. It belongs to
// the calling thread's cache and is const, so callers copy what they want to change.
const json* LoadPrefab(const std::string& name, const std::string& where, ParseContext& ctx, std::string& prefabFile) {
  static thread_local std::map<std::string, json> cache;  // parsed once per thread (loads run off-thread)
  const auto path = assets::PrefabFile(name);
  if (path.empty()) {
    ctx.errors.push_back(where + ": prefab " + Quote(name) + " not found (looked for prefabs/" + name + ".json)");
    return nullptr;
  }
  prefabFile = path.string();
  std::string text;
  if (!ReadText(path, text)) {
    ctx.errors.push_back(where + ": prefab file " + prefabFile + " cannot be read");
    return nullptr;
  }
  // Re-read when the file changed on disk (the cache key holds the text).
  auto& cached = cache[prefabFile + '\0' + text];
  // Null marks a new entry. A text that fails to parse leaves its entry null, so the next instance
  // parses it again and reports the error again instead of using an empty prefab.
  if (cached.is_null()) {
    json parsed;
    if (!ParseJson(text, prefabFile, parsed, ctx.errors)) return nullptr;
    cached = std::move(parsed);
  }
  return &cached;
}

// Expands one instance in a fixed order: copy the prefab's objects, write the instance's own keys
// into the root, apply the overrides, then pass every object to AddObject. Later steps win, so an
// override of the root beats the same key on the instance. The caller must have seen that "prefab"
// is present, since it is read without a check.
void ExpandPrefab(ParseContext& ctx, const json& instance, const std::string& instanceId, const std::string& parentId,
                  const std::string& file) {
  const std::string where = Where(file, instanceId, instance);
  if (!instance["prefab"].is_string()) {
    ctx.errors.push_back(where + ": field \"prefab\": expected a prefab name");
    return;
  }
  const std::string name = instance["prefab"].get<std::string>();
  // The stack holds only the prefabs being expanded right now. Two instances of one prefab side by
  // side are therefore fine, while A holding B holding A is reported at the second A.
  if (std::find(ctx.prefabStack.begin(), ctx.prefabStack.end(), name) != ctx.prefabStack.end()) {
    ctx.errors.push_back(where + ": prefab " + Quote(name) + " contains itself");
    return;
  }
  // With eight prefabs open the stack size is 8, so the ninth is refused and the message says 9
  // deep, 8 at most. This bounds the recursion for chains without a cycle, which the check above
  // lets through.
  if (ctx.prefabStack.size() >= static_cast<size_t>(kMaxPrefabDepth)) {
    ctx.errors.push_back(where + ": prefab " + Quote(name) + " is nested " + std::to_string(kMaxPrefabDepth + 1) +
                         " prefabs deep (the most is " + std::to_string(kMaxPrefabDepth) + ")");
    return;
  }
  std::string prefabFile;
  const json* prefab = LoadPrefab(name, where, ctx, prefabFile);
  if (!prefab) return;
  if (!prefab->is_object() || !prefab->contains("objects") || !(*prefab)["objects"].is_array() ||
      (*prefab)["objects"].empty()) {
    ctx.errors.push_back(prefabFile + ": a prefab needs a non-empty \"objects\" list");
    return;
  }
  if (!(*prefab)["objects"][0].is_object()) {  // the instance's keys are written into it below
    ctx.errors.push_back(prefabFile + ": the first entry of \"objects\" (the prefab's root) must be an object");
    return;
  }
  // A deep copy, because the instance's keys, overrides and scoped ids are written into it and the
  // cached prefab has to stay as parsed for the next instance.
  json objects = (*prefab)["objects"];
  // The first object is the root; the instance's own keys apply to it.
  json& root = objects[0];
  for (auto it = instance.begin(); it != instance.end(); ++it) {
    const std::string& key = it.key();
    // "prefab", "id" and "overrides" concern the instance itself. "parent" was already resolved by
    // AddObject in the scope where the instance stands and arrives as parentId; copied into the
    // root, it would be resolved again.
    if (key == "prefab" || key == "id" || key == "overrides" || key == "parent") continue;
    if (key == "components") {
      // Components listed on the instance are added to the prefab's own. To change one the prefab
      // already has, the file uses "overrides".
      if (!root.contains("components")) root["components"] = json::array();
      if (it->is_array())
        for (const auto& comp : *it) root["components"].push_back(comp);
      continue;
    }
    // Any other key replaces the root's value whole. Unknown keys are copied too, so that
    // AddObject reports them when it checks the root.
    root[key] = it.value();
  }
  if (instance.contains("overrides")) {
    const json& overrides = instance["overrides"];
    if (!overrides.is_object()) {
      ctx.errors.push_back(where + ": field \"overrides\": expected an object keyed by ids inside the prefab");
    } else {
      // Every object of the prefab's tree by id (children included), the first of an id kept;
      // made once, however many overrides there are.
      std::unordered_map<std::string, json*> byId;
      // The same ids as byId in list form, because Hint takes a vector of candidates.
      std::vector<std::string> known;
      std::vector<json*> stack;
      for (auto& object : objects) stack.push_back(&object);
      // An explicit stack walks all generations without recursion. Only this prefab's own file is
      // covered: a nested instance counts as a single object, and ids inside its prefab cannot be
      // overridden from here.
      while (!stack.empty()) {
        json* candidate = stack.back();
        stack.pop_back();
        if (candidate->contains("id") && (*candidate)["id"].is_string()) {
          const std::string& id = (*candidate)["id"].get_ref<const std::string&>();
          if (byId.emplace(id, candidate).second) known.push_back(id);
        }
        if (candidate->contains("children") && (*candidate)["children"].is_array()) {
          for (auto& child : (*candidate)["children"]) stack.push_back(&child);
        }
      }
      // Counted anew for each instance: its first 20 unknown ids get a suggestion, later ones only
      // the plain message.
      int hintsLeft = kMaxIdHints;
      for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const auto found = byId.find(it.key());
        json* target = found == byId.end() ? nullptr : found->second;
        // The empty key stands for the root, so a root that has no id can be overridden too.
        if (it.key().empty()) target = &root;
        if (!target) {
          ctx.errors.push_back(where + ": override " + Quote(it.key()) + ": prefab " + Quote(name) +
                               " has no object with that id" + (hintsLeft-- > 0 ? Hint(it.key(), known) : ""));
          continue;
        }
        if (!it->is_object()) {
          ctx.errors.push_back(where + ": override " + Quote(it.key()) + " must be an object");
          continue;
        }
        ApplyOverride(*target, *it, where + ": override " + Quote(it.key()), ctx.errors);
      }
    }
  }
  // Pushed only once every early return is behind, and popped after the loop, which leaves by
  // break and not by return. An unbalanced stack would make later instances look like cycles.
  ctx.prefabStack.push_back(name);
  // For an instance "goal1" the scope is "goal1/", so the prefab's "flag" becomes "goal1/flag".
  // Instances inside prefabs stack up: "b" within "a" gives "a/b/".
  const std::string scope = instanceId + "/";
  bool first = true;
  for (auto& object : objects) {
    // The root keeps the instance's id so the scene can refer to it; the rest are scoped.
    if (first) {
      // Must be read before the next step overwrites the id. If the prefab calls its root "base",
      // the alias "goal1/base" leads to "goal1", and references written inside the prefab still
      // find the root.
      if (object.contains("id") && object["id"].is_string()) {
        ctx.aliases.emplace_back(scope + object["id"].get<std::string>(), instanceId);
      }
      object["id"] = instanceId;
      // Tells AddObject that the id is already complete, and Validate that component ids on this
      // object take no prefix.
      object["__scopeRoot"] = true;
    }
    // Only the root inherits the instance's parent. Later entries of the prefab's list start
    // without one and become roots of the scene unless they name a "parent" themselves. The child
    // depth starts again at 0.
    AddObject(ctx, object, first ? parentId : std::string(), scope, prefabFile, 0);
    if (ctx.tooMany) break;
    first = false;
  }
  ctx.prefabStack.pop_back();
}

// Appends one object and then its children, depth first, or hands a prefab instance to
// ExpandPrefab. parentIdIn is already a full id and is empty for a root; scope is empty outside
// prefabs. An object that is refused here is not appended, and neither are its children.
void AddObject(ParseContext& ctx, const json& object, const std::string& parentIdIn, const std::string& scope,
               const std::string& file, int childDepth) {
  if (ctx.tooMany) return;
  if (!object.is_object()) {
    ctx.errors.push_back(file + ": every entry of \"objects\" must be an object");
    return;
  }
  std::string localId;
  if (object.contains("id")) {
    if (!object["id"].is_string() || object["id"].get<std::string>().empty()) {
      ctx.errors.push_back(file + ": field \"id\": expected a non-empty string");
      return;
    }
    localId = object["id"].get<std::string>();
  } else {
    localId = "#" + std::to_string(ctx.anonymous++);
  }
  const bool scopeRoot = object.contains("__scopeRoot");
  // Without the exception for the root, instance "goal1" would come out as "goal1/goal1".
  const std::string id = scopeRoot ? localId : scope + localId;

  std::string parentId = parentIdIn;
  if (object.contains("parent")) {
    if (!object["parent"].is_string()) {
      ctx.errors.push_back(Where(file, id, object) + ": field \"parent\": expected an object id");
    } else {
      // A parent named inside a prefab is one of the prefab's own objects.
      const std::string named = object["parent"].get<std::string>();
      // An explicit "parent" wins over the place in a "children" list. Inside instance "goal1",
      // the parent "base" becomes "goal1/base", which Validate finds as an object or as the root's
      // alias.
      parentId = scope.empty() || scopeRoot ? named : scope + named;
    }
  }

  // A root has depth 0, so 32 generations below it pass and the 33rd is refused.
  if (childDepth > kMaxChildDepth) {
    ctx.errors.push_back(Where(file, id, object) + ": children nest more than " + std::to_string(kMaxChildDepth) +
                         " generations deep");
    return;
  }
  // Checked before a prefab is opened, so a few nested prefabs that multiply cannot grow past the
  // limit.
  if (ctx.objects.size() >= kMaxObjects) {
    ctx.errors.push_back(Where(file, id, object) + ": the scene expands to more than " + std::to_string(kMaxObjects) +
                         " objects (prefabs included); nothing after this object is read");
    // Ends the loops in all callers on the way back up, so the limit gives one message and not one
    // for each remaining object.
    ctx.tooMany = true;
    return;
  }
  if (object.contains("prefab")) {
    ExpandPrefab(ctx, object, id, parentId, file);
    return;
  }
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.key() == "__scopeRoot") continue;
    if (std::find(kObjectKeys.begin(), kObjectKeys.end(), it.key()) == kObjectKeys.end()) {
      // The object is still added after an unknown key; dropping it would cause further errors at
      // every reference to it.
      ctx.errors.push_back(Where(file, id, object) + ": unknown key " + Quote(it.key()) + Hint(it.key(), kObjectKeys));
    }
  }
  RawObject raw;
  // Without its children, which become objects of their own: a copy with them would copy every
  // generation below once per generation above.
  raw.data = json::object();
  for (auto it = object.begin(); it != object.end(); ++it) {
    // "__scopeRoot" is copied along on purpose, because Validate reads it when it builds component
    // ids.
    if (it.key() != "children") raw.data[it.key()] = it.value();
  }
  raw.id = id;
  raw.parentId = parentId;
  raw.scope = scope;
  raw.file = file;
  // Appended before the children are visited, which gives a parent a lower index than its nested
  // children, as Validate demands.
  ctx.objects.push_back(std::move(raw));
  if (object.contains("children")) {
    if (!object["children"].is_array()) {
      ctx.errors.push_back(Where(file, id, object) + ": field \"children\": expected a list of objects");
      return;
    }
    for (const auto& child : object["children"]) {
      AddObject(ctx, child, id, scope, file, childDepth + 1);
      if (ctx.tooMany) return;
    }
  }
}

// "Did you mean" hints for ids: the list of ids is made once, and only the first kMaxIdHints
// errors get a hint.
class IdHints {
 public:
  // Keeps only a reference, so the map must outlive this object and be complete, aliases included,
  // before the first call of For, which copies the ids once.
  explicit IdHints(const std::unordered_map<std::string, size_t>& byId) : byId_(byId) {}

  // Const with mutable members because the checker calls it from const methods. The count is
  // shared by bad parents and bad field references: together they get 20 hints, and from the 21st
  // on the result is empty.
  std::string For(std::string_view id) const {
    if (given_ >= kMaxIdHints) return {};
    ++given_;
    if (ids_.empty()) {
      ids_.reserve(byId_.size());
      for (const auto& [known, index] : byId_) ids_.push_back(known);
    }
    return Hint(id, ids_);
  }

 private:
  const std::unordered_map<std::string, size_t>& byId_;
  mutable std::vector<std::string> ids_;
  mutable int given_ = 0;
};

// Answers validation's questions about ids while nothing is built yet.
class RawReferenceChecker : public ReferenceChecker {
 public:
  // Holds references to tables owned by Validate, so it cannot be used after Validate returns.
  RawReferenceChecker(const std::vector<RawObject>& objects, const std::unordered_map<std::string, size_t>& byId,
                      const std::unordered_map<std::string, std::pair<size_t, size_t>>& componentsById,
                      const IdHints& hints)
      : objects_(objects), byId_(byId), componentsById_(componentsById), hints_(hints) {}

  // Has to be set for each object before its fields are validated; a scope left from the previous
  // object would resolve ids in the wrong prefab instance.
  void SetScope(std::string scope) { scope_ = std::move(scope); }

  // Tries the id inside the current prefab instance first, then as written. With scope "goal1/",
  // "flag" means "goal1/flag" if that exists and otherwise the scene's "flag". The result may be
  // unknown; callers test it.
  std::string Lookup(std::string_view id) const {
    if (!scope_.empty()) {
      std::string scoped = scope_ + std::string(id);
      if (byId_.count(scoped) || componentsById_.count(scoped)) return scoped;
    }
    return std::string(id);
  }

  // An empty string means the reference is good; otherwise the text is the problem to report. The
  // id of a component does not pass here, although Lookup can resolve it.
  std::string CheckObject(std::string_view id) const override {
    if (byId_.count(Lookup(id))) return {};
    return "no object with id " + Quote(id) + hints_.For(id);
  }

  // Takes the id of a component or of an object. A component's id must name one that fits; an
  // object's id is enough if any component on it fits. The result is empty when the reference is
  // good.
  std::string CheckComponent(std::string_view id, const std::function<bool(Component&)>& accepts,
                             std::string_view typeName) const override {
    const std::string key = Lookup(id);
    if (auto it = componentsById_.find(key); it != componentsById_.end()) {
      // The indices were recorded from this same list in Validate, so the key and the element
      // exist; on const JSON the operator would not create them.
      const json& comp = objects_[it->second.first].data["components"][it->second.second];
      if (Accepts(comp, accepts)) return {};
      return "component " + Quote(id) + " is not a " + std::string(typeName);
    }
    auto it = byId_.find(key);
    if (it == byId_.end()) return "no object or component with id " + Quote(id) + hints_.For(id);
    const json& object = objects_[it->second].data;
    if (object.contains("components") && object["components"].is_array()) {
      for (const auto& comp : object["components"]) {
        if (Accepts(comp, accepts)) return {};
      }
    }
    return "object " + Quote(id) + " has no " + std::string(typeName) + " component";
  }

 private:
  // No real component exists yet, so a fresh one of the named type is created and put to the test.
  // An unknown type counts as not fitting and gets its own message from Validate.
  static bool Accepts(const json& comp, const std::function<bool(Component&)>& accepts) {
    if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string()) return false;
    const TypeInfo* type = TypeRegistry::Get().Find(comp["type"].get<std::string>());
    if (!type) return false;
    auto probe = type->create();  // constructors are cheap and free of side effects
    return accepts(*probe);
  }
  const std::vector<RawObject>& objects_;
  const std::unordered_map<std::string, size_t>& byId_;
  const std::unordered_map<std::string, std::pair<size_t, size_t>>& componentsById_;
  const IdHints& hints_;
  std::string scope_;
};

// Demands exactly `count` numbers. On failure `out` may be partly overwritten, so callers use it
// only after true.
bool ReadVec(const json& value, int count, double* out) {
  if (!value.is_array() || static_cast<int>(value.size()) != count) return false;
  for (int i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    out[i] = value[i].get<double>();
  }
  return true;
}

// Whether every number is finite and within `limit` either way.
bool Within(const double* v, int count, double limit) {
  for (int i = 0; i < count; ++i) {
    // Written as a negated <= so that NaN, which fails every comparison, is refused as well.
    if (!(std::fabs(v[i]) <= limit)) return false;
  }
  return true;
}

std::vector<std::string> FieldNames(const TypeInfo& type) {
  std::vector<std::string> names;
  for (const auto& field : type.fields) names.push_back(field.name);
  // "type" and "id" are keys of a component without being fields, so they are added as candidates
  // for spelling hints.
  names.push_back("type");
  names.push_back("id");
  return names;
}

std::vector<std::string> TypeNames() {
  std::vector<std::string> names;
  for (const TypeInfo* type : TypeRegistry::Get().All()) names.push_back(type->name);
  return names;
}

// Works in passes: object ids, then aliases, then component ids, and only then the objects
// themselves. A field can therefore refer to an object further down the file. Problems are
// collected and do not stop the pass, so the author of a scene sees them all at once.
std::unique_ptr<SceneData> Validate(ParseContext& ctx, const std::filesystem::path& file, std::string_view sceneName) {
  auto scene = std::make_unique<SceneData>();
  scene->name = std::string(sceneName);
  scene->file = file;

  std::unordered_map<std::string, size_t> byId;
  std::unordered_map<std::string, std::pair<size_t, size_t>> componentsById;
  for (size_t i = 0; i < ctx.objects.size(); ++i) {
    const RawObject& raw = ctx.objects[i];
    // emplace keeps the first object with an id, so references go to that one while the second is
    // reported.
    if (!byId.emplace(raw.id, i).second) {
      ctx.errors.push_back(Where(raw.file, raw.id, raw.data) + ": field \"id\": the id is used twice");
    }
  }
  // Inside a prefab its root is still known by the id the prefab gave it.
  for (const auto& [alias, id] : ctx.aliases) {
    // An object that really has this id keeps it, since emplace does not replace an existing
    // entry.
    if (auto it = byId.find(id); it != byId.end()) byId.emplace(alias, it->second);
  }
  scene->aliases = ctx.aliases;
  for (size_t i = 0; i < ctx.objects.size(); ++i) {
    const RawObject& raw = ctx.objects[i];
    if (!raw.data.contains("components")) continue;
    if (!raw.data["components"].is_array()) continue;
    for (size_t c = 0; c < raw.data["components"].size(); ++c) {
      const json& comp = raw.data["components"][c];
      if (comp.is_object() && comp.contains("id") && comp["id"].is_string()) {
        // Must stay the same rule as for ComponentData::id below; otherwise references would be
        // checked against ids the built scene does not have.
        const std::string cid =
            (raw.data.contains("__scopeRoot") ? std::string() : raw.scope) + comp["id"].get<std::string>();
        // Objects, aliases and components share one set of ids, because CheckComponent accepts
        // either kind under the same text and a clash would be ambiguous.
        if (byId.count(cid) || !componentsById.emplace(cid, std::make_pair(i, c)).second) {
          ctx.errors.push_back(Where(raw.file, raw.id, raw.data) + ": component id " + Quote(cid) + " is used twice");
        }
      }
    }
  }

  IdHints idHints(byId);
  RawReferenceChecker checker(ctx.objects, byId, componentsById, idHints);
  for (size_t i = 0; i < ctx.objects.size(); ++i) {
    const RawObject& raw = ctx.objects[i];
    const json& data = raw.data;
    const std::string where = Where(raw.file, raw.id, data);
    // Starts with the defaults of ObjectData, so an absent key leaves them: tag "Untagged",
    // active, scale 1 on each axis.
    ObjectData object;
    object.id = raw.id;
    object.scope = raw.scope;
    auto stringField = [&](const char* key, std::string& out) {
      if (!data.contains(key)) return;
      if (data[key].is_string()) {
        out = data[key].get<std::string>();
      } else {
        ctx.errors.push_back(where + ": field " + Quote(key) + ": expected a string");
      }
    };
    // The default name is the last part of the id: "goal1/flag" gives "flag", and an id without a
    // slash is used whole. A "name" key then replaces it.
    object.name = raw.id.substr(raw.id.rfind('/') == std::string::npos ? 0 : raw.id.rfind('/') + 1);
    stringField("name", object.name);
    stringField("tag", object.tag);
    if (data.contains("active")) {
      if (data["active"].is_boolean()) {
        object.active = data["active"].get<bool>();
      } else {
        ctx.errors.push_back(where + ": field \"active\": expected true or false");
      }
    }
    // One buffer for position, scale and rotation. f reads whatever was stored last, so it is used
    // only right after a ReadVec that succeeded.
    double v[4];
    auto f = [&](int axis) { return static_cast<float>(v[axis]); };
    if (data.contains("position")) {
      if (!ReadVec(data["position"], 3, v)) {
        ctx.errors.push_back(where + ": field \"position\": expected [x, y, z]");
      } else if (!Within(v, 3, kMaxCoordinate)) {
        ctx.errors.push_back(where + ": field \"position\": " + Shown(data["position"]) + " is outside the world (" +
                             kCoordinateRange + ")");
      } else {
        object.position = {f(0), f(1), f(2)};
      }
    }
    if (data.contains("scale")) {
      if (!ReadVec(data["scale"], 3, v)) {
        ctx.errors.push_back(where + ": field \"scale\": expected [x, y, z]");
      } else if (!Within(v, 3, kMaxScale)) {
        ctx.errors.push_back(where + ": field \"scale\": " + Shown(data["scale"]) + " is no scale (" + kScaleRange +
                             ")");
      } else {
        object.scale = {f(0), f(1), f(2)};
      }
    }
    if (data.contains("rotation")) {
      if (ReadVec(data["rotation"], 3, v)) {
        if (Within(v, 3, kMaxDegrees))
          object.rotation = Quat::FromEuler(f(0), f(1), f(2));
        else
          ctx.errors.push_back(where + ": field \"rotation\": " + Shown(data["rotation"]) + " is no angle (" +
                               kDegreesRange + ")");
      } else if (ReadVec(data["rotation"], 4, v)) {
        // Rejects [0, 0, 0, 0], which has no direction to normalize. [0, 0, 0, 2] has length 2 and
        // passes, since a quaternion need not have unit length in the file.
        const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
        if (Within(v, 4, 1e6) && length > 1e-6)
          object.rotation = Quat{f(0), f(1), f(2), f(3)}.Normalized();
        else
          ctx.errors.push_back(where + ": field \"rotation\": " + Shown(data["rotation"]) +
                               " is no rotation (a quaternion needs a length above 0 and finite parts)");
      } else {
        ctx.errors.push_back(where +
                             ": field \"rotation\": expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
      }
    }
    if (!raw.parentId.empty()) {
      auto it = byId.find(raw.parentId);
      if (it == byId.end()) {
        ctx.errors.push_back(where + ": field \"parent\": no object with id " + Quote(raw.parentId) +
                             idHints.For(raw.parentId));
      } else if (it->second >= i) {
        // Equality is refused as well, which catches an object that names itself. As each parent
        // index is lower than the child's, the hierarchy cannot contain a loop.
        ctx.errors.push_back(where + ": field \"parent\": the parent must come before its children");
      } else {
        object.parent = static_cast<int>(it->second);
      }
    }
    if (data.contains("components")) {
      if (!data["components"].is_array()) {
        ctx.errors.push_back(where + ": field \"components\": expected a list");
      } else {
        checker.SetScope(raw.scope);
        for (const json& comp : data["components"]) {
          if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string()) {
            ctx.errors.push_back(where + ": every component needs a \"type\"");
            continue;
          }
          const std::string typeName = comp["type"].get<std::string>();
          const TypeInfo* type = TypeRegistry::Get().Find(typeName);
          if (!type) {
            ctx.errors.push_back(where + ": unknown component type " + Quote(typeName) + Hint(typeName, TypeNames()));
            continue;
          }
          ComponentData component;
          component.type = type;
          if (comp.contains("id") && comp["id"].is_string()) {
            component.id = (data.contains("__scopeRoot") ? std::string() : raw.scope) + comp["id"].get<std::string>();
          }
          for (auto it = comp.begin(); it != comp.end(); ++it) {
            // Both were handled above and have no FieldInfo, so looking them up would report them
            // as unknown fields.
            if (it.key() == "type" || it.key() == "id") continue;
            const FieldInfo* field = type->FindField(it.key());
            if (!field) {
              ctx.errors.push_back(where + ": component " + typeName + ": unknown field " + Quote(it.key()) +
                                   Hint(it.key(), FieldNames(*type)));
              continue;
            }
            // The field's own check gets the checker so that it can look up ids, and returns an
            // empty text when the value is good. Only values that passed are stored.
            std::string problem = field->validate(it.value(), checker);
            if (!problem.empty()) {
              ctx.errors.push_back(where + ": component " + typeName + ": field " + Quote(field->name) + ": " +
                                   problem);
              continue;
            }
            component.fields.emplace_back(field, it.value());
          }
          object.components.push_back(std::move(component));
        }
      }
    }
    // Runs for every raw object, faulty ones included. Skipping one would shift the positions, and
    // the parent indices taken from byId would point at the wrong objects.
    scene->objects.push_back(std::move(object));
  }
  // Errors found during expansion count too, as they are in the same list. One problem anywhere
  // discards the whole scene, so callers do not receive a partly valid one.
  if (!ctx.errors.empty()) return nullptr;
  return scene;
}

// Common path for scenes and for the small document CheckPrefabFile makes. A wrong outer shape
// ends it at once, since there would be no objects to check.
std::unique_ptr<SceneData> ParseDocument(const json& document, const std::filesystem::path& file,
                                         std::string_view sceneName, std::vector<std::string>& errors) {
  const std::string fileName = file.string();
  if (!document.is_object()) {
    errors.push_back(fileName + ": a scene file is a JSON object with an \"objects\" list");
    return nullptr;
  }
  if (!document.contains("objects") || !document["objects"].is_array()) {
    errors.push_back(fileName + ": field \"objects\": expected a list of objects");
    return nullptr;
  }
  ParseContext ctx{errors, {}, {}, {}, 0};
  for (const json& object : document["objects"]) {
    AddObject(ctx, object, {}, {}, fileName, 0);
    if (ctx.tooMany) break;
  }
  // Runs even when expansion has already reported errors, so problems in both stages come out of
  // one call.
  auto scene = Validate(ctx, file, sceneName);
  if (!scene) return nullptr;
  for (auto it = document.begin(); it != document.end(); ++it) {
    // Copied without any check, so whoever reads an extra has to validate it.
    if (it.key() != "objects") scene->extras[it.key()] = it.value();
  }
  return scene;
}

}  // namespace

std::unique_ptr<SceneData> ParseSceneText(std::string_view text, const std::filesystem::path& file,
                                          std::string_view sceneName, std::vector<std::string>& errors) {
  json document;
  if (!ParseJson(text, file.string(), document, errors)) return nullptr;
  return ParseDocument(document, file, sceneName, errors);
}

std::unique_ptr<SceneData> ParseSceneFile(const std::filesystem::path& file, std::string_view sceneName,
                                          std::vector<std::string>& errors) {
  std::string text;
  // An empty path means the scene was not found, which gets a message naming the place searched
  // instead of a plain read error.
  if (file.empty()) {
    errors.push_back("scene " + Quote(sceneName) + " not found (looked for scenes/" + std::string(sceneName) +
                     ".json under the asset folders)");
    return nullptr;
  }
  if (!ReadText(file, text)) {
    errors.push_back(file.string() + ": cannot be read");
    return nullptr;
  }
  return ParseSceneText(text, file, sceneName, errors);
}

// Returns true only when the prefab expands and validates without a message. Its references have
// to resolve within the prefab itself, because no other objects exist in the document made here.
bool CheckPrefabFile(const std::filesystem::path& file, std::vector<std::string>& errors) {
  // A prefab is checked by instantiating it alone, as a scene would.
  const std::string name = file.stem().string();
  // For a file goal.json this builds {"objects": [{"prefab": "goal", "id": "goal"}]}. The prefab
  // is then looked up by that name, as for any instance.
  json document = {{"objects", json::array({json{{"prefab", name}, {"id", name}}})}};
  const size_t before = errors.size();
  auto scene = ParseDocument(document, file, name, errors);
  return scene != nullptr && errors.size() == before;
}

}  // namespace tb
