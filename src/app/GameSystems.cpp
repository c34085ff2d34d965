/*
 * Creates the engine's systems that a description asks for and registers them in one fixed order.
 * Creation comes first and follows what needs what: the renderer needs a device, its debug lines
 * the physics. Registration comes last and sets the order within a frame. The constructor also
 * fills two static hooks, for UI sounds and for scripted pointer positions, which the destructor
 * empties.
 */
#include "app/GameSystems.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSource.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/UISound.h"

namespace app {

using namespace platform;

GameSystems::GameSystems(Engine& engine, GameSystemsDesc desc) : myEngine(engine), myOnly(std::move(desc.only)) {
  if (Runs(StandardSystem::Events)) myEvents.emplace();
  if (Runs(StandardSystem::Audio)) {
    myAudio.emplace(desc.audio ? std::move(desc.audio) : AudioDevice::Open(true));
    UISound::play = [this](const std::string& clip) { myAudio->PlayOneShot(clip); };
  }
  if (Runs(StandardSystem::Physics)) {
    if (desc.physicsSettings.empty()) myPhysics.emplace();
    else myPhysics.emplace(desc.physicsSettings);
  }
  if (Runs(StandardSystem::Animation)) myAnimation.emplace();
  if (Runs(StandardSystem::Render)) {
    // The null device is a member declared before myRender, so it is destroyed after the renderer
    // that uses it.
    if (!desc.renderDevice) desc.renderDevice = &myNullRenderDevice.emplace();
    myRender.emplace(*desc.renderDevice, desc.window);
    if (myPhysics) {
      myRender->SetDebugLinesProvider([this](std::vector<glm::vec3>& segments) { myPhysics->DebugSegments(segments); });
    }
  }
  // A script's level points land where the main camera shows them, which is where the hero reads them back.
  ScriptedInputSource::worldToScreen = [](const glm::vec3& world) -> std::optional<glm::vec2> {
    const Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    return glm::vec2(camera->WorldToScreenPoint(world));
  };
  // An input or SDK system that was handed in but is left out of `only` is dropped here; tools are
  // added whatever `only` says.
  AddInOrder(Runs(StandardSystem::Input) ? desc.input : nullptr, Runs(StandardSystem::Sdk) ? desc.sdk : nullptr);
  for (EngineSystem* tool : desc.tools) myEngine.AddSystem(tool);
}

GameSystems::~GameSystems() {
  // The hook captures this, so it must not outlive it; it is touched only if this object set it.
  if (myAudio) UISound::play = nullptr;
  ScriptedInputSource::worldToScreen = nullptr;
}

bool GameSystems::Runs(StandardSystem system) const {
  return myOnly.empty() || std::find(myOnly.begin(), myOnly.end(), system) != myOnly.end();
}

// Systems of the same phase run in the order they are added: the event system reads this frame's input.
void GameSystems::AddInOrder(InputSource* input, EngineSystem* sdk) {
  const auto add = [this](EngineSystem* system) {
    if (system) myEngine.AddSystem(system);
  };
  add(input);
  add(myEvents ? &*myEvents : nullptr);
  add(myAudio ? &*myAudio : nullptr);
  add(myPhysics ? &*myPhysics : nullptr);
  add(myAnimation ? &*myAnimation : nullptr);
  add(sdk);
  add(myRender ? &*myRender : nullptr);
}

}  // namespace app
