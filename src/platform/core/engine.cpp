// SPDX-License-Identifier: MIT
#include "platform/core/engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/reflection.h"
#include "platform/scene/scene_builder.h"
#include "platform/scene/scene_data.h"

namespace tb {

namespace {
// Runs the game on one thread: keeps objects and components behind generation-checked handles,
// drives the frame, and loads and swaps scenes. RunFrame takes input, first-frame hooks, fixed
// physics steps, ticks, delayed calls, routines and drawing in that order, then destroys what was
// marked and switches scenes. Destroy and RequestLoad therefore only record a wish, which the end
// of the frame carries out. Delayed calls and routines name their component by handle, so those of
// a destroyed component fall away. An async load keeps its progress in a state shared by the
// engine, the caller's handle and a parsing thread.
Engine* gCurrent = nullptr;

// Objects an async load creates per frame: small enough that a stage's bar moves over several
// frames, large enough that the load is never the slow part.
constexpr size_t kAsyncObjectsPerFrame = 48;
// Tolerance when comparing the game clock with a due time: sums of 1/60 s must not be a frame late.
constexpr double kClockEpsilon = 1e-7;
// The browser build has no threads: there the scene file is read in one frame and parsed in the
// next, on the game thread, and the bar moves on as on the desktop.
#ifdef __EMSCRIPTEN__
constexpr bool kParseOnWorker = false;
#else
constexpr bool kParseOnWorker = true;
#endif
}  // namespace

// Shared by the engine and the caller's AsyncSceneLoad; the worker reaches it through a raw
// pointer. `data` and `errors` are plain members, so the game thread may read them only after
// `parsed` is true or the worker is joined.
struct AsyncSceneLoad::State {
  std::string name;
  std::atomic<float> progress{0.0f};
  std::atomic<bool> parsed{false};
  std::atomic<bool> done{false};
  std::atomic<bool> failed{false};
  std::string failure;              // set on the game thread before `failed`
  std::shared_ptr<SceneData> data;  // written by the worker before `parsed`
  std::vector<std::string> errors;
  std::thread worker;
  // Kept between frames so that object creation goes on where the previous frame stopped.
  std::unique_ptr<SceneBuilder> builder;
  // Without a worker: the file, and its text once read.
  std::filesystem::path file;
  // Empty optional means "not read yet", which keeps a file of zero length apart from one still to
  // be read.
  std::optional<std::string> text;

  // The worker writes into this state, so it must finish before the members go. Destroying a
  // std::thread that is still joinable would also end the program.
  ~State() {
    if (worker.joinable()) worker.join();
  }
};

// A handle without a state reads as zero progress, not done and not failed.
float AsyncSceneLoad::Progress() const { return state_ ? state_->progress.load() : 0.0f; }
bool AsyncSceneLoad::IsDone() const { return state_ && state_->done.load(); }
bool AsyncSceneLoad::Failed() const { return state_ && state_->failed.load(); }
// Reads the text only once `failed` is set, because the text is written before that flag.
std::string AsyncSceneLoad::Error() const { return Failed() ? state_->failure : std::string(); }

// `due` is in game time. `sequence` rises with each scheduled call; it breaks ties between equal
// due times and marks which calls existed when a pass began.
struct DelayedCall {
  Handle component;
  const OperationInfo* operation = nullptr;
  double due = 0.0;
  uint64_t sequence = 0;
};

// `startFrame` is the frame in which the routine took its first step, so that RunRoutines does not
// give it a second one in that frame.
struct RoutineEntry {
  Handle owner;
  Routine routine;
  long startFrame = 0;
};

// One entry of a handle table. The generation goes up when the slot is released, which makes
// handles to the former occupant stale.
struct Slot {
  void* pointer = nullptr;
  uint32_t generation = 1;
};

struct Engine::Impl {
  // Both tables start with one slot that Allocate does not hand out, so the first handle gets
  // index 1.
  std::vector<Slot> objectSlots{1};
  std::vector<Slot> componentSlots{1};
  std::vector<uint32_t> freeObjectSlots;
  std::vector<uint32_t> freeComponentSlots;

  std::vector<Component*> tickList;
  std::vector<Component*> physicsList;
  std::vector<Component*> guiList;
  std::vector<Component*> pendingFirstFrame;
  // Working list of RunFirstFrameHooks and SendApplicationPause. Both clear it first and then call
  // hooks while walking it, so neither may run inside the other.
  std::vector<Component*> scratch;
  // Set by DestroyNow and cleared by CompactLists, so frames in which nothing was destroyed skip
  // the scans.
  bool listsDirty = false;

  std::vector<DelayedCall> calls;
  std::vector<DelayedCall> dueCalls;
  uint64_t nextCallSequence = 1;
  std::vector<RoutineEntry> routines;

  std::vector<GameObject*> destroyQueue;
  std::vector<GameObject*> destroyBatch;  // the queue being worked through
  std::optional<std::string> requestedScene;
  std::shared_ptr<AsyncSceneLoad::State> asyncLoad;
  uint32_t sceneCounter = 0;

  // Takes the most recently freed slot, or a new one at the end. Example: slot 5 at generation 1
  // is released and becomes generation 2; the next object gets {5, 2}, while an old {5, 1} no
  // longer resolves.
  Handle Allocate(std::vector<Slot>& slots, std::vector<uint32_t>& freeSlots, void* pointer) {
    uint32_t index;
    if (!freeSlots.empty()) {
      index = freeSlots.back();
      freeSlots.pop_back();
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.push_back({});
    }
    slots[index].pointer = pointer;
    return {index, slots[index].generation};
  }
  // Call it once per handle: the generation is not compared here, and a second call would put the
  // index on the free list twice.
  static void Release(std::vector<Slot>& slots, std::vector<uint32_t>& freeSlots, Handle handle) {
    if (!handle || handle.index >= slots.size()) return;
    slots[handle.index].pointer = nullptr;
    ++slots[handle.index].generation;
    freeSlots.push_back(handle.index);
  }
  static void* Lookup(const std::vector<Slot>& slots, Handle handle) {
    if (!handle || handle.index >= slots.size() || slots[handle.index].generation != handle.generation) return nullptr;
    return slots[handle.index].pointer;
  }
};

// ---------------------------------------------------------------- set-up

Engine::Engine(EngineConfig config) : config_(config), impl_(std::make_unique<Impl>()) {
  gCurrent = this;
  impl_->tickList.reserve(1024);
  impl_->physicsList.reserve(256);
  impl_->guiList.reserve(64);
  impl_->pendingFirstFrame.reserve(1024);
  impl_->scratch.reserve(1024);
  impl_->calls.reserve(64);
  impl_->dueCalls.reserve(64);
  impl_->routines.reserve(16);
  impl_->destroyQueue.reserve(64);
  impl_->destroyBatch.reserve(64);
  // Room for the slots a stage frees while it plays (barrels that roll away, spent pieces).
  impl_->freeObjectSlots.reserve(1024);
  impl_->freeComponentSlots.reserve(1024);
}

Engine::~Engine() {
  // Tear everything down with the usual hooks so systems see bodies and sources go.
  for (auto& object : objects_) {
    if (!object->destroyPending_) {
      object->destroyPending_ = true;
      // Children are queued along with their parents here. Destroying a parent marks its children
      // dead, and ProcessDestructions then skips their own entries.
      impl_->destroyQueue.push_back(object.get());
    }
  }
  ProcessDestructions();
  // A handle held elsewhere can keep the load state alive beyond the engine, so the thread is
  // joined here and not left to the state's destructor.
  if (impl_->asyncLoad && impl_->asyncLoad->worker.joinable()) impl_->asyncLoad->worker.join();
  // A later engine may have taken over as the current one; its pointer must stay.
  if (gCurrent == this) gCurrent = nullptr;
}

Engine& Engine::Current() {
  // The check is gone in builds with NDEBUG, so a caller that may run without an engine has to ask
  // HasCurrent first.
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

void Engine::AddSystem(EngineSystem* system) {
  // A system is listed once, and systems are called in the order they were added.
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// ---------------------------------------------------------------- objects and components

GameObject& Engine::CreateObject(std::string name) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  object->sceneId_ = impl_->sceneCounter;
  return *AdoptObject(std::move(object));
}

// The handle table stores the raw address. That works because the object is owned through a
// unique_ptr: it stays put when `objects_` grows.
GameObject* Engine::AdoptObject(std::unique_ptr<GameObject> object) {
  object->handle_ = impl_->Allocate(impl_->objectSlots, impl_->freeObjectSlots, object.get());
  object->sceneId_ = impl_->sceneCounter;
  objects_.push_back(std::move(object));
  return objects_.back().get();
}

// Puts the component into the lists of the hooks its type has; without a type it joins none of
// them, but counts as hearing reports. With `runCreateHook` false the caller must run
// RunCreateHook later, since a component that was not created gets no first frame.
void Engine::AdoptComponent(GameObject& object, Component& component, const TypeInfo* type, bool runCreateHook) {
  component.handle_ = impl_->Allocate(impl_->componentSlots, impl_->freeComponentSlots, &component);
  // A type the registry does not know may hear anything.
  if ((!type || type->hearsTriggers) && object.triggerHearers_++ == 0) {
    // Reached only when the object's count goes from 0 to 1, so further hearing components on it
    // do not announce it again.
    for (EngineSystem* system : systems_) system->OnStartsHearingTriggers(object);
  }
  if (!type || type->hearsContacts) ++object.contactHearers_;
  if (type) {
    if (type->hasTick) impl_->tickList.push_back(&component);
    if (type->hasPhysicsStep) impl_->physicsList.push_back(&component);
    if (type->hasGui) impl_->guiList.push_back(&component);
  }
  impl_->pendingFirstFrame.push_back(&component);
  if (runCreateHook) RunCreateHook(component);
}

void Engine::RunCreateHook(Component& component) {
  component.created_ = true;
  component.OnCreate();
  // Tested after OnCreate because that hook may have destroyed the object, and `enabled_` guards
  // against reporting the same activation twice.
  if (component.object_->ActiveInHierarchy() && !component.enabled_ && !component.object_->destroyPending_) {
    component.enabled_ = true;
    component.OnEnabled();
  }
}

// A linear search in the order of adoption: with duplicate names the oldest active object wins.
// Inactive objects and those marked for destruction are not found.
GameObject* Engine::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (object->activeInHierarchy_ && !object->destroyPending_ && object->name_ == name) return object.get();
  }
  return nullptr;
}

// An object that is only marked for destruction still resolves; null comes once DestroyNow has
// released its slot.
GameObject* Engine::Resolve(Handle handle) const {
  return static_cast<GameObject*>(Impl::Lookup(impl_->objectSlots, handle));
}

Component* Engine::ResolveComponent(Handle handle) const {
  return static_cast<Component*>(Impl::Lookup(impl_->componentSlots, handle));
}

namespace {

// The object and every object below it (recursion: hierarchies are shallow, and an object
// destroyed in play takes no heap for it).
template <class Visit>
void ForSubtree(Transform& transform, const Visit& visit) {
  // Visits a parent before its children. The visitor must not change the hierarchy, as the child
  // list is being walked.
  visit(transform.Object());
  for (Transform* child : transform.Children()) ForSubtree(*child, visit);
}

}  // namespace

void Engine::Destroy(GameObject& object) {
  if (object.destroyPending_) return;
  // The object and its children go together at the end of the frame.
  ForSubtree(object.GetTransform(), [](GameObject& o) { o.destroyPending_ = true; });
  // Only the top of the subtree is queued, since DestroyNow goes through the children itself. A
  // later Destroy on one of them returns early because of its mark.
  impl_->destroyQueue.push_back(&object);
}

void Engine::KeepAcrossLoads(GameObject& object) {
  // Only a root can be kept; a child is lifted out of its parent first.
  if (object.GetTransform().Parent()) object.GetTransform().SetParent(nullptr, true);
  // ActivateScene looks at the flag of each root, so a child needs its own to survive if it is
  // detached later.
  ForSubtree(object.GetTransform(), [](GameObject& o) { o.persistent_ = true; });
}

void Engine::DestroyNow(GameObject& object) {
  // Children first, so that a parent's destruction hook still finds them gone.
  while (!object.GetTransform().Children().empty()) {
    DestroyNow(object.GetTransform().Children().back()->Object());
  }
  for (auto& component : object.components_) {
    // OnDisabled comes before OnDestroy and only for components that were enabled. Clearing the
    // flag first keeps the pair from being reported twice.
    if (component->enabled_) {
      component->enabled_ = false;
      component->OnDisabled();
    }
    if (component->created_) component->OnDestroy();
  }
  // This takes the object out of its parent's child list. The parent's loop above destroys its
  // last child until the list is empty and would not end without it.
  object.GetTransform().SetParent(nullptr, false);
  // Slots are released only after the hooks of all components here have run, so these hooks can
  // still resolve their siblings by handle.
  for (auto& component : object.components_) {
    Impl::Release(impl_->componentSlots, impl_->freeComponentSlots, component->handle_);
  }
  Impl::Release(impl_->objectSlots, impl_->freeObjectSlots, object.handle_);
  object.destroyPending_ = true;
  // The memory stays until CompactLists runs, because the hook lists and the current batch still
  // point to the object.
  object.dead_ = true;
  impl_->listsDirty = true;
}

void Engine::ProcessDestructions() {
  if (impl_->destroyQueue.empty()) return;
  // Destruction hooks may destroy more; keep going until the queue is empty.
  // The two lists swap their buffers, so both keep their room for the next time.
  std::vector<GameObject*>& batch = impl_->destroyBatch;
  while (!impl_->destroyQueue.empty()) {
    batch.swap(impl_->destroyQueue);
    impl_->destroyQueue.clear();
    for (GameObject* object : batch) {
      // An object can be in the queue twice, or be there together with its parent; the second
      // visit finds it dead.
      if (!object->dead_) DestroyNow(*object);
    }
    batch.clear();
  }
  CompactLists();
}

void Engine::CompactLists() {
  if (!impl_->listsDirty) return;
  impl_->listsDirty = false;
  // Reads the owning object through the component, so the component lists have to be cleaned
  // before `objects_` frees the objects in the last step.
  auto dead = [](Component* c) { return c->object_->dead_; };
  std::erase_if(impl_->tickList, dead);
  std::erase_if(impl_->physicsList, dead);
  std::erase_if(impl_->guiList, dead);
  std::erase_if(impl_->pendingFirstFrame, dead);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
}

// ---------------------------------------------------------------- delayed calls and routines

void Engine::ScheduleCall(Component& component, std::string_view operation, float delaySeconds) {
  // Looked up when scheduling, so a wrong name is reported at the call that made it and not when
  // the delay is over.
  const OperationInfo* op = component.type_ ? component.type_->FindOperation(operation) : nullptr;
  if (!op || !op->call) {
    log::Warning("delayed call: " + (component.type_ ? component.type_->name : std::string("component")) +
                 " has no operation \"" + std::string(operation) + "\"");
    return;
  }
  // Counted on the game clock, which follows the time scale: 0.5 s asked for at 10.0 is due at
  // 10.5, which takes about one real second at half speed and does not come while the scale is 0.
  impl_->calls.push_back({component.handle_, op, gameTime_ + delaySeconds, impl_->nextCallSequence++});
}

void Engine::CancelCalls(Component& component) {
  const Handle handle = component.handle_;
  std::erase_if(impl_->calls, [handle](const DelayedCall& call) { return call.component == handle; });
}

void Engine::RunDelayedCalls() {
  if (impl_->calls.empty()) return;
  // Calls added while this pass runs wait for the next one.
  const uint64_t passStart = impl_->nextCallSequence;
  auto& due = impl_->dueCalls;
  due.clear();
  for (const DelayedCall& call : impl_->calls) {
    // With a due time of 0.5, a clock at 0.49999995 counts as there (0.50000005 after the
    // tolerance), while 0.4999998 waits for another frame.
    if (call.sequence < passStart && gameTime_ + kClockEpsilon >= call.due) due.push_back(call);
  }
  if (due.empty()) return;
  // The same test as in the copy above, so exactly the copied calls leave the list. It has to
  // happen before they run, because an operation may schedule more and make `calls` grow.
  std::erase_if(impl_->calls, [&](const DelayedCall& call) {
    return call.sequence < passStart && gameTime_ + kClockEpsilon >= call.due;
  });
  // Earliest first, ties in the order they were scheduled. Sorting by the sequence number as well
  // keeps that order without std::stable_sort, which takes a buffer from the heap on every call.
  std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    // Example: calls due at 2.0 (sequence 7), 1.5 (9) and 2.0 (3) run in the order 9, 3, 7.
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  for (const DelayedCall& call : due) {
    if (Component* component = ResolveComponent(call.component)) call.operation->call(*component);
  }
}

void Engine::RunRoutines() {
  auto& routines = impl_->routines;
  // Fixed before the loop, so routines started by a resumed one are not reached in this pass.
  const size_t count = routines.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry& entry = routines[i];
    if (entry.startFrame == frameCount_) continue;  // had its first step this frame
    if (!ResolveComponent(entry.owner)) {
      // Emptied in place: erasing it here would shift the entries that the index loop still has to
      // visit.
      entry.routine = Routine();
      continue;
    }
    entry.routine.Resume();
  }
  std::erase_if(routines, [](const RoutineEntry& entry) { return entry.routine.Done(); });
}

void Component::CallLater(std::string_view operation, float delaySeconds) {
  object_->GetEngine().ScheduleCall(*this, operation, delaySeconds);
}

void Component::StartRoutine(std::string_view routine) {
  const OperationInfo* op = type_ ? type_->FindOperation(routine) : nullptr;
  if (!op || !op->routine) {
    log::Warning("routine: " + (type_ ? type_->name : std::string("component")) + " has no routine \"" +
                 std::string(routine) + "\"");
    return;
  }
  StartRoutine(op->routine(*this));
}

void Component::StartRoutine(Routine routine) {
  Engine& engine = object_->GetEngine();
  hasRoutines_ = true;
  // Resumed before it is stored, so a routine that ends in its first step never enters the list.
  routine.Resume();  // the first step runs at once
  if (routine.Done()) return;
  // A routine started in frame 120 takes its second step in frame 121, whether it began before or
  // after RunRoutines in that frame.
  engine.impl_->routines.push_back({handle_, std::move(routine), engine.frameCount_});
}

void Component::StopAllRoutines() {
  const Handle handle = handle_;
  std::erase_if(object_->GetEngine().impl_->routines, [handle](const RoutineEntry& e) { return e.owner == handle; });
}

// ---------------------------------------------------------------- scenes

void Engine::RequestLoad(std::string_view name) { impl_->requestedScene = std::string(name); }

AsyncSceneLoad Engine::RequestLoadAsync(std::string_view name) {
  if (impl_->asyncLoad && impl_->asyncLoad->worker.joinable()) impl_->asyncLoad->worker.join();
  auto state = std::make_shared<AsyncSceneLoad::State>();
  state->name = std::string(name);
  const auto file = assets::SceneFile(name);
  // The worker gets a raw pointer on purpose: with a shared one it could become the last owner,
  // and the state's destructor would then join the thread from within itself.
  AsyncSceneLoad::State* raw = state.get();
  if (kParseOnWorker) {
    state->worker = std::thread([raw, file] {
      raw->progress = 0.05f;
      std::vector<std::string> errors;
      std::unique_ptr<SceneData> data = ParseSceneFile(file, raw->name, errors);
      raw->errors = std::move(errors);
      raw->data = std::move(data);
      raw->progress = 0.3f;
      // Set last: this atomic store is what makes the plain `data` and `errors` written above
      // visible to the game thread.
      raw->parsed = true;
    });
  } else {
    state->file = file;
  }
  impl_->asyncLoad = state;
  return AsyncSceneLoad(state);
}

namespace {

// One piece of the parse on the game thread: the file's text, then the scene from it.
void ParseStep(AsyncSceneLoad::State& state) {
  // `text` tells the two steps apart: the first call reads the file and returns, the next one
  // parses. A file that cannot be read finishes in the first call.
  if (!state.text) {
    std::string text;
    std::ifstream in(state.file, std::ios::binary);
    if (!state.file.empty() && in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (state.file.empty() || !in) {
      // The one-call parse words the error (not found / cannot be read).
      state.data = ParseSceneFile(state.file, state.name, state.errors);
      state.parsed = true;
      return;
    }
    state.text = std::move(text);
    state.progress = 0.15f;
    return;
  }
  state.data = ParseSceneText(*state.text, state.file, state.name, state.errors);
  state.text.reset();
  state.progress = 0.3f;
  state.parsed = true;
}

}  // namespace

void Engine::AdvanceAsyncLoad() {
  // A copy of the pointer, because `asyncLoad` is reset below while the state is still in use.
  auto state = impl_->asyncLoad;
  if (!state) return;
  if (!kParseOnWorker) {
    // Headless runs take the whole parse at once, as they wait for the worker on the desktop.
    do {
      if (!state->parsed) ParseStep(*state);
    } while (loadsWaitForFiles_ && !state->parsed);
  }
  // When loads wait for files, execution goes on to the join below, which blocks until the worker
  // is done. Otherwise the frame continues and looks again next time.
  if (!state->parsed && !loadsWaitForFiles_) return;
  if (state->worker.joinable()) state->worker.join();
  if (!state->data) {
    const std::string message = "scene \"" + state->name + "\" cannot be loaded:\n  " +
                                (state->errors.empty() ? std::string("unknown error") : state->errors.front());
    // Cleared before the listener is told, so that a new load the listener asks for is not wiped
    // out.
    impl_->asyncLoad.reset();
    state->failure = message;
    state->failed = true;
    if (loadErrorListener_)
      loadErrorListener_(message);
    else
      log::Warning(message);
    return;
  }
  if (!state->builder) state->builder = std::make_unique<SceneBuilder>(*this, state->data);
  state->builder->CreateSome(kAsyncObjectsPerFrame);
  // Parsing fills the bar to 0.3 and creation adds up to 0.6: a fraction of 0.5 shows 0.6, a
  // complete one 0.9. The rest follows once the scene is active.
  state->progress = 0.3f + 0.6f * state->builder->CreatedFraction();
  if (!state->builder->AllCreated()) return;
  // Reset before activation, whose hooks may request another async load; resetting afterwards
  // would drop that request.
  impl_->asyncLoad.reset();
  ActivateScene(state->data, state->builder.get());
  state->builder.reset();
  state->progress = 1.0f;
  state->done = true;
}

// Switches at once, without waiting for the end of the frame. Parsing comes first, so on failure
// the running scene stays as it is and the errors come back joined by line breaks.
std::string Engine::LoadSceneNow(std::string_view name) {
  std::vector<std::string> errors;
  std::shared_ptr<SceneData> data = ParseSceneFile(assets::SceneFile(name), name, errors);
  if (!data) {
    std::string message;
    for (const auto& error : errors) message += (message.empty() ? "" : "\n") + error;
    return message;
  }
  ActivateScene(data, nullptr);
  return {};
}

std::string Engine::LoadSceneNow(const SceneData& data) {
  ActivateScene(std::make_shared<SceneData>(data), nullptr);
  return {};
}

std::string Engine::LoadSceneNow(std::shared_ptr<const SceneData> data) {
  ActivateScene(std::move(data), nullptr);
  return {};
}

void Engine::ActivateScene(std::shared_ptr<const SceneData> data, SceneBuilder* staged) {
  for (EngineSystem* system : systems_) system->BeforeSceneUnload();
  // Only roots are queued, as their children go with them. A staged builder's objects must not be
  // in `objects_` yet, or this loop would take them too.
  for (auto& object : objects_) {
    if (!object->persistent_ && !object->dead_ && !object->GetTransform().Parent()) {
      object->destroyPending_ = true;
      impl_->destroyQueue.push_back(object.get());
    }
  }
  ProcessDestructions();
  ++impl_->sceneCounter;
  activeScene_ = data->name;
  // Owns the builder only when the caller brought none; a staged one remains the caller's.
  std::unique_ptr<SceneBuilder> local;
  if (!staged) {
    local = std::make_unique<SceneBuilder>(*this, data);
    staged = local.get();
  }
  staged->Activate();
  for (EngineSystem* system : systems_) system->AfterSceneLoad(activeScene_);
  if (sceneListener_) sceneListener_(activeScene_);
  // Duplicates of single instances remove themselves in their creation hooks: before any first frame.
  ProcessDestructions();
}

void Engine::SwitchScene() {
  // The async load goes first, so if it completes in the same frame as a plain request, the
  // requested scene is the one that remains.
  AdvanceAsyncLoad();
  if (!impl_->requestedScene) return;
  const std::string name = *impl_->requestedScene;
  // Cleared before loading, so a request made by the new scene's hooks is kept for the next
  // switch.
  impl_->requestedScene.reset();
  const std::string error = LoadSceneNow(name);
  if (!error.empty()) {
    const std::string message = "scene \"" + name + "\" cannot be loaded:\n  " + error;
    if (loadErrorListener_)
      loadErrorListener_(message);
    else
      log::Warning(message);
  }
}

// ---------------------------------------------------------------- the frame

void Engine::RunFirstFrameHooks() {
  auto& pending = impl_->pendingFirstFrame;
  if (pending.empty()) return;
  auto& ready = impl_->scratch;
  ready.clear();
  // Hooks may create components: those wait for the next frame.
  std::erase_if(pending, [&](Component* c) {
    if (c->object_->destroyPending_) return true;
    // Stays in the list: a component on an inactive object gets its first frame once the object
    // becomes active.
    if (!c->created_ || !c->object_->activeInHierarchy_) return false;
    ready.push_back(c);
    return true;
  });
  for (Component* c : ready) {
    // Checked again because a hook that ran earlier in this loop may have destroyed the object.
    if (c->object_->destroyPending_ || c->firstFrameDone_) continue;
    c->firstFrameDone_ = true;
    c->OnFirstFrame();
  }
}

// No ticks, steps or GUI calls before OnFirstFrame. An object marked by Destroy still runs until
// it is actually taken down.
bool Engine::Runs(const Component* c) {
  return c->firstFrameDone_ && c->object_->activeInHierarchy_ && !c->object_->dead_;
}

void Engine::RestoreClock(const ClockState& clock) {
  gameTime_ = clock.gameTime;
  realTime_ = clock.realTime;
  accumulator_ = clock.accumulator;
  SetTimeScale(clock.timeScale);
}

void Engine::RunFrame(double frameSeconds) {
  ++frameCount_;
  frameSeconds_ = frameSeconds;
  realTime_ += frameSeconds;
  // Limits the game's share of a long frame: with a maximum of 0.1, a stall of 2 s moves the game
  // by 0.1 s, while `realTime_` gains the full 2 s.
  unscaledDeltaTime_ = static_cast<float>(std::min<double>(frameSeconds, config_.maxFrameTime));
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  gameTime_ += deltaTime_;

  // 1. input
  for (EngineSystem* system : systems_) system->OnInput();
  for (EngineSystem* system : systems_) system->OnUiInput();

  // 2. first-frame hooks
  RunFirstFrameHooks();

  // 3. physics
  accumulator_ += deltaTime_;
  if (timeScale_ > 0.0f) {
    const double step = config_.fixedStep;
    int steps = 0;
    for (EngineSystem* system : systems_) system->BeforePhysics();
    // Example with a step of 0.02 and frames of 1/60 s: the first frame collects 0.0167 and takes
    // no step, the second reaches 0.0333 and takes one, leaving 0.0133.
    while (accumulator_ + kClockEpsilon >= step && steps < config_.maxStepsPerFrame) {
      accumulator_ -= step;
      ++steps;
      ++physicsSteps_;
      // The game time this step stands for. At 1.05 with 0.05 collected and steps of 0.02, the
      // first step is at 1.02 and the second at 1.04.
      stepTime_ = gameTime_ - std::max(accumulator_, 0.0);
      inPhysicsStep_ = true;
      auto& list = impl_->physicsList;
      const size_t count = list.size();
      for (size_t i = 0; i < count; ++i) {
        if (Runs(list[i])) list[i]->OnPhysicsStep();
      }
      for (EngineSystem* system : systems_) system->OnPhysicsStep(config_.fixedStep);
      inPhysicsStep_ = false;
      if (timeScale_ <= 0.0f) break;  // a report froze the game: no further steps this frame
    }
    // Drops whole steps that the cap left over, so a slow frame does not burden the next ones:
    // 0.05 left with a step of 0.02 becomes 0.01.
    if (steps == config_.maxStepsPerFrame && accumulator_ >= step) accumulator_ = std::fmod(accumulator_, step);
    // The tolerance in the loop can take a step slightly early and leave a tiny negative rest.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
  }
  // The part of a step not yet simulated: 0.01 left of 0.02 gives 0.5. It is passed on even when
  // the time scale is 0 and no step ran.
  const float alpha = static_cast<float>(std::clamp(accumulator_ / config_.fixedStep, 0.0, 1.0));
  for (EngineSystem* system : systems_) system->AfterPhysics(alpha);

  // 4. frame ticks, delayed calls, routines
  {
    auto& list = impl_->tickList;
    // Walked by index up to a fixed count, as a hook may add components and make the list move its
    // storage.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
      if (Runs(list[i])) list[i]->OnTick();
    }
  }
  RunDelayedCalls();
  RunRoutines();
  for (EngineSystem* system : systems_) system->AfterTicks();

  // 5. GUI pass and drawing
  for (EngineSystem* system : systems_) system->BeforeGui();
  {
    auto& list = impl_->guiList;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
      if (Runs(list[i])) list[i]->OnGui();
    }
  }
  for (EngineSystem* system : systems_) system->AfterGui();
  for (EngineSystem* system : systems_) system->Draw();

  // 6. end of frame
  for (EngineSystem* system : systems_) system->EndFrame();
  // Comes after the frame's last walk over the hook lists, because it removes entries from them.
  ProcessDestructions();
  SwitchScene();
}

void Engine::SendApplicationPause(bool paused) {
  // Collected before any hook is called, since a hook may create objects and make `objects_` move
  // its storage.
  auto& list = impl_->scratch;
  list.clear();
  for (auto& object : objects_) {
    if (!object->activeInHierarchy_ || object->destroyPending_) continue;
    for (auto& component : object->components_) {
      if (component->created_) list.push_back(component.get());
    }
  }
  for (Component* component : list) {
    if (!component->object_->dead_) component->OnApplicationPause(paused);
  }
  for (EngineSystem* system : systems_) system->OnApplicationPause(paused);
}

bool Engine::Hears(const GameObject& object, ContactEvent event) {
  return IsTriggerEvent(event) ? object.HearsTriggers() : object.HearsContacts();
}

void Engine::SendContact(GameObject& object, ContactEvent event, const Contact& contact) {
  if (object.dead_) return;
  // No component here overrides the hook: every call would land in the empty default.
  if (!Hears(object, event)) return;
  for (auto& component : object.components_) {
    // A component whose OnCreate has not run yet gets no reports.
    if (!component->created_) continue;
    switch (event) {
      case ContactEvent::Begin: component->OnContactBegin(contact); break;
      case ContactEvent::Continue: component->OnContactContinue(contact); break;
      case ContactEvent::End: component->OnContactEnd(contact); break;
      case ContactEvent::TriggerEnter: component->OnTriggerEntered(contact); break;
      case ContactEvent::TriggerStay: component->OnTriggerOccupied(contact); break;
      case ContactEvent::TriggerExit: component->OnTriggerLeft(contact); break;
    }
  }
}

}  // namespace tb
