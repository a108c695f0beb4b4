// SPDX-License-Identifier: MIT
#include "platform/ui/button.h"

#include <nlohmann/json.hpp>
#include <typeindex>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tb {
namespace {

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Ends each message about a binding's form, so the author of a scene sees the expected shape
// beside the mistake.
const char* kShape = "a press binding is {\"target\": object id, \"component\": type, \"operation\": name}";

std::vector<std::string> OperationNames(const TypeInfo& type) {
  std::vector<std::string> names;
  for (const auto& op : type.operations) names.push_back(op.name);
  return names;
}

}  // namespace

// Works from form to meaning: the keys, then their values, then the component type, its operation
// and at last the target object. It returns the first problem met. The order matters, since the
// later steps read the three values as strings without testing them again.
std::string FieldCodec<PressBinding>::Check(const Json& v, const ReferenceChecker& refs) {
  if (!v.is_object()) return std::string("expected ") + kShape;
  for (auto it = v.begin(); it != v.end(); ++it) {
    // Unknown keys are looked for before missing ones, so a misspelt "taget" is reported by name
    // and not as a missing "target".
    if (it.key() != "target" && it.key() != "component" && it.key() != "operation") {
      return "unknown key " + Quote(it.key()) + "; " + kShape;
    }
  }
  for (const char* key : {"target", "component", "operation"}) {
    if (!v.contains(key) || !v[key].is_string() || v[key].get<std::string>().empty()) {
      return "missing " + Quote(key) + "; " + kShape;
    }
  }
  const std::string component = v["component"].get<std::string>();
  const std::string operation = v["operation"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Get().Find(component);
  if (!type) {
    const std::string hint = TypeRegistry::Get().Suggest(component);
    return "no component type " + Quote(component) + (hint.empty() ? "" : " (did you mean " + Quote(hint) + "?)");
  }
  if (!type->FindOperation(operation)) {
    // The suggestion is drawn only from this type's operations, so it cannot name one that belongs
    // to another component.
    const std::string hint = SuggestName(operation, OperationNames(*type));
    return component + " has no operation " + Quote(operation) +
           (hint.empty() ? "" : " (did you mean " + Quote(hint) + "?)");
  }
  // The match is on the exact type: a component of a class derived from the named one does not
  // satisfy the binding.
  const std::type_index wanted = type->type;
  return refs.CheckComponent(
      v["target"].get<std::string>(), [wanted](Component& c) { return std::type_index(typeid(c)) == wanted; },
      component);
}

// Expects a value that has passed Check, as it reads all three keys without looking whether they
// are there.
void FieldCodec<PressBinding>::Read(PressBinding& out, const Json& v, const ReferenceResolver& refs) {
  out = {};
  out.targetObject = refs.FindObject(v["target"].get<std::string>());
  // Keeps the object's name for later warnings, or the id from the file when no object was found.
  out.targetName = out.targetObject ? out.targetObject->Name() : v["target"].get<std::string>();
  out.component = v["component"].get<std::string>();
  out.operation = v["operation"].get<std::string>();
}

void FieldCodec<PressBinding>::Write(Json& out, const PressBinding& v) {
  out = Json{{"target", v.targetName}, {"component", v.component}, {"operation", v.operation}};
}

// These strings are the keys scene files use, as with "onClick" in the header's example, so
// renaming one breaks the files that set it.
void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable, "off: shows as authored but ignores presses");
  t.Field("onClick", &Button::onClick, "operations called on a click, in order");
  t.Field("pressedTint", &Button::pressedTint, "multiplies the button's own image while pressed");
  t.Field("disabledTint", &Button::disabledTint, "multiplies the button's own image while switched off");
  t.Field("focusable", &Button::focusable, "the arrow keys and d-pad can move the focus onto it");
  t.Field("cancel", &Button::cancel, "Esc / a controller's B presses it (the screen's back or pause control)");
}

void Button::OnCreate() {
  // Scene objects get their handles only once built; take them now.
  for (PressBinding& binding : onClick) {
    // Only bindings read from a scene carry the pointer; one that was given its handle in code is
    // left as it is.
    if (binding.targetObject) binding.target = binding.targetObject->GetHandle();
    // From here on the handle is the only link. Fire resolves it on each press and gets null once
    // the object is gone, where a kept pointer would dangle.
    binding.targetObject = nullptr;
  }
}

// Needs a current engine. The list's size is read again on each turn, so a binding appended by an
// operation runs in the same pass.
void Button::Fire() {
  Engine& engine = Engine::Current();
  // By index: an operation may change this list.
  for (size_t i = 0; i < onClick.size(); ++i) {
    // This refers into the list itself, so nothing may read it after the operation has been
    // called: the call may have changed the list.
    const PressBinding& binding = onClick[i];
    GameObject* target = binding.target ? engine.Resolve(binding.target) : nullptr;
    const auto where = [this] { return "button \"" + Object().Name() + "\": "; };
    if (!target) {
      log::Warning(where() + "press target \"" + binding.targetName + "\" no longer exists");
      continue;
    }
    Component* component = target->GetComponent(binding.component);
    // A missing component and a missing operation both end as a null `op` and share one warning.
    const OperationInfo* op = component ? component->Type().FindOperation(binding.operation) : nullptr;
    if (!op) {
      log::Warning(where() + "\"" + binding.targetName + "\" has no " + binding.component + "." + binding.operation);
      continue;
    }
    // An operation with a direct call runs to its end here; one with only a routine is started by
    // name on the component. If it has both, the call wins.
    if (op->call) {
      op->call(*component);
    } else if (op->routine) {
      component->StartRoutine(binding.operation);
    }
  }
  // Listeners run after the bindings, in the order they were added, even when some or all bindings
  // were skipped.
  for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]();
}

TILTBALL_COMPONENT(Button);

}  // namespace tb
