// SPDX-License-Identifier: MIT
// The free functions game code calls (time::, scene::), forwarded to the running engine.
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace tb {

namespace time {
// Forwards each call to the engine that is current at that moment and keeps no state here, so an
// engine must be current before game code calls in.
float DeltaTime() { return Engine::Current().DeltaTime(); }
float UnscaledDeltaTime() { return Engine::Current().UnscaledDeltaTime(); }
float GameTime() { return Engine::Current().GameTime(); }
// Scaled, unlike the engine's own step: 0.02 s at time scale 0.5 gives 0.01, and scale 0 gives 0.
float FixedDeltaTime() { return Engine::Current().FixedStep() * Engine::Current().TimeScale(); }
double RealTimeSinceStartup() { return Engine::Current().RealTime(); }
float TimeScale() { return Engine::Current().TimeScale(); }
// The engine raises a negative scale to 0, at which no physics steps run.
void SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
long FrameCount() { return Engine::Current().FrameCount(); }
}  // namespace time

namespace scene {
const std::string& ActiveName() { return Engine::Current().ActiveSceneName(); }
void Load(std::string_view name) { Engine::Current().RequestLoad(name); }
AsyncSceneLoad LoadAsync(std::string_view name) { return Engine::Current().RequestLoadAsync(name); }
GameObject* Find(std::string_view name) { return Engine::Current().Find(name); }
void Destroy(GameObject& object) { Engine::Current().Destroy(object); }
void KeepAcrossLoads(GameObject& object) { Engine::Current().KeepAcrossLoads(object); }
}  // namespace scene

}  // namespace tb
