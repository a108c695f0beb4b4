// SPDX-License-Identifier: MIT
// The engine: owns the objects of the running scene and drives the frame loop.
//
// One frame (RunFrame):
//   1. systems' OnInput (devices or script), then the UI's pointer handling and button clicks
//   2. first-frame hooks of components that have not had one
//   3. physics: scaled time feeds an accumulator; per fixed step of 0.02 s: components'
//      OnPhysicsStep, systems' OnPhysicsStep (step the world, deliver reports). None at scale 0.
//   4. frame ticks; then due delayed calls and resumed routines
//   5. GUI pass (components' OnGui between systems' BeforeGui/AfterGui) and drawing
//   6. end of frame: destructions, then a requested scene switch
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace tb {

struct TypeInfo;
class SceneData;
class SceneBuilder;

// A part of the platform that joins the frame loop (physics, audio, input, UI, drawing).
// Systems are not owned by the engine; they must outlive it or be removed first.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void OnInput() {}
  virtual void OnUiInput() {}
  virtual void BeforePhysics() {}
  virtual void OnPhysicsStep(float /*stepSeconds*/) {}
  // `alpha` is how far the frame's time lies between the last two physics states (0..1).
  virtual void AfterPhysics(float /*alpha*/) {}
  virtual void AfterTicks() {}
  virtual void BeforeGui() {}
  virtual void AfterGui() {}
  virtual void Draw() {}
  virtual void EndFrame() {}
  // Every non-persistent object is about to be destroyed for a scene switch.
  virtual void BeforeSceneUnload() {}
  // A new scene has been built and its creation hooks have run.
  virtual void AfterSceneLoad(const std::string& /*sceneName*/) {}
  // The application pause report has gone to the components (true: to the background).
  virtual void OnApplicationPause(bool /*toBackground*/) {}
  // The object has just got its first component that hears trigger volumes.
  virtual void OnStartsHearingTriggers(GameObject& /*object*/) {}
};

// The clock's whole state. A recorded run notes it when its scene takes over; playing the run
// back restores it, so that platforms that follow the game clock stand where they stood and the
// physics steps fall on the same frames.
struct ClockState {
  double gameTime = 0.0;     // s of scaled time since start
  double realTime = 0.0;     // s of unscaled time since start
  double accumulator = 0.0;  // s of scaled time not yet stepped by physics
  float timeScale = 1.0f;
};

struct EngineConfig {
  float fixedStep = 0.02f;        // seconds of scaled time per physics step
  float maxFrameTime = 1.0f / 3;  // longest frame the clock accepts (seconds); a hitch beyond it is dropped
  int maxStepsPerFrame = 8;       // physics steps one frame may run before the rest is dropped
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code's free functions (time, scene, ...) talk to.
  static Engine& Current();
  static bool HasCurrent();

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Loads the scene now (outside a frame), replacing everything not persistent. Returns an empty
  // string or the error, in which case nothing changed.
  std::string LoadSceneNow(std::string_view name);
  // Builds a scene from data already parsed (tests, benchmarks).
  std::string LoadSceneNow(const SceneData& data);
  // The same without a copy (a scene parsed ahead, off the game thread).
  std::string LoadSceneNow(std::shared_ptr<const SceneData> data);

  // One whole frame, `frameSeconds` of real (unscaled) time after the last.
  void RunFrame(double frameSeconds);

  // Sends the application pause report (true: going to the background) to every component.
  void SendApplicationPause(bool paused);

  // ---- objects ----
  GameObject& CreateObject(std::string name);
  GameObject* Find(std::string_view name) const;
  GameObject* Resolve(Handle handle) const;
  Component* ResolveComponent(Handle handle) const;
  void Destroy(GameObject& object);
  void KeepAcrossLoads(GameObject& object);
  // Every live object, roots and children, in creation order.
  std::span<const std::unique_ptr<GameObject>> Objects() const { return objects_; }

  // ---- scenes ----
  const std::string& ActiveSceneName() const { return activeScene_; }
  void RequestLoad(std::string_view name);
  AsyncSceneLoad RequestLoadAsync(std::string_view name);
  // On: each frame of an asynchronous load first waits for its file to be read, so a run on the
  // virtual clock takes the same frames on any machine (headless runs). Off (play): it never waits.
  void SetLoadsWaitForFiles(bool wait) { loadsWaitForFiles_ = wait; }
  // Called with the scene name each time a scene takes over (the trace's scene events).
  void SetSceneListener(std::function<void(const std::string&)> listener) { sceneListener_ = std::move(listener); }
  // Load errors during play go here (the default writes a warning and keeps the current scene).
  void SetLoadErrorListener(std::function<void(const std::string&)> listener) {
    loadErrorListener_ = std::move(listener);
  }

  // ---- time ----
  // Inside a physics step the clock reads the step's own time: the game time physics has
  // reached, and one fixed step as the delta. A platform that moves by the clock in its step
  // then moves the same distance every step, whatever the frame rate.
  float DeltaTime() const { return inPhysicsStep_ ? config_.fixedStep : deltaTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float GameTime() const { return static_cast<float>(inPhysicsStep_ ? stepTime_ : gameTime_); }
  float FixedStep() const { return config_.fixedStep; }
  double RealTime() const { return realTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  long FrameCount() const { return frameCount_; }
  long PhysicsStepCount() const { return physicsSteps_; }
  // The real length of the frame running now (or last run), exactly as handed to RunFrame.
  double FrameSeconds() const { return frameSeconds_; }
  ClockState Clock() const { return {gameTime_, realTime_, accumulator_, timeScale_}; }
  // Sets the clock (between frames, or when a scene takes over). Frame and step counts stay.
  void RestoreClock(const ClockState& clock);

  // ---- services used by Component ----
  void ScheduleCall(Component& component, std::string_view operation, float delaySeconds);
  void CancelCalls(Component& component);

  // ---- contact delivery (physics) ----
  enum class ContactEvent { Begin, Continue, End, TriggerEnter, TriggerStay, TriggerExit };
  static bool IsTriggerEvent(ContactEvent event) { return event >= ContactEvent::TriggerEnter; }
  // Whether SendContact would reach any hook of `object` overriding the event's.
  static bool Hears(const GameObject& object, ContactEvent event);
  // Calls the hook on every component of `object`.
  void SendContact(GameObject& object, ContactEvent event, const Contact& contact);

  // Registers a component added at run time (GameObject::AddComponent uses this).
  void AdoptComponent(GameObject& object, Component& component, const TypeInfo* type, bool runCreateHook);

 private:
  friend class SceneBuilder;
  friend class GameObject;
  friend class Component;
  static bool Runs(const Component* component);
  struct Impl;
  GameObject* AdoptObject(std::unique_ptr<GameObject> object);
  void RunCreateHook(Component& component);
  void ActivateScene(std::shared_ptr<const SceneData> data, SceneBuilder* staged);
  void AdvanceAsyncLoad();
  void ProcessDestructions();
  void SwitchScene();
  void RunFirstFrameHooks();
  void RunDelayedCalls();
  void RunRoutines();
  void DestroyNow(GameObject& object);
  void CompactLists();

  EngineConfig config_;
  std::unique_ptr<Impl> impl_;
  std::vector<EngineSystem*> systems_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::string activeScene_;
  std::function<void(const std::string&)> sceneListener_;
  std::function<void(const std::string&)> loadErrorListener_;
  bool loadsWaitForFiles_ = false;

  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double gameTime_ = 0.0;
  double realTime_ = 0.0;
  double accumulator_ = 0.0;
  double frameSeconds_ = 0.0;
  double stepTime_ = 0.0;  // game time reached by the physics step running now
  bool inPhysicsStep_ = false;
  float timeScale_ = 1.0f;
  long frameCount_ = 0;
  long physicsSteps_ = 0;
};

}  // namespace tb
