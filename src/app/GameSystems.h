#pragma once
// The engine's standard systems in their frame order, assembled in one place for the game, its tests, the
// benchmarks and the tools: input, screen events, audio, physics, animation, the publisher SDK, rendering.
#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"

namespace platform {
class AudioDevice;
class Engine;
class EngineSystem;
class InputSource;
class RenderDevice;
class Window;
}  // namespace platform

namespace app {

class GameSystems {
 public:
  // `sdk` (the publisher's service, when it has frame work) and `window` may be null. The engine, the input
  // source and the render device must outlive this object.
  GameSystems(platform::Engine& engine, platform::InputSource& input, std::unique_ptr<platform::AudioDevice> audio,
              platform::RenderDevice& renderDevice, platform::Window* window = nullptr,
              platform::EngineSystem* sdk = nullptr);
  ~GameSystems();
  GameSystems(const GameSystems&) = delete;
  GameSystems& operator=(const GameSystems&) = delete;

  platform::AudioSystem& Audio() { return myAudio; }
  platform::PhysicsSystem& Physics() { return myPhysics; }
  platform::RenderSystem& Render() { return myRender; }

 private:
  platform::Engine& myEngine;
  platform::EventSystem myEvents;
  platform::AudioSystem myAudio;
  platform::PhysicsSystem myPhysics;
  platform::AnimationSystem myAnimation;
  platform::RenderSystem myRender;
};

}  // namespace app
