#pragma once
// The engine's standard systems in their frame order, assembled in one place for the game, its tests, the
// benchmarks and the tools: input, screen events, audio, physics, animation, the publisher SDK, rendering, then
// the tools' own systems. A test of one system asks for just that one, through the same assembly.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/NullRenderDevice.h"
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

// The standard systems, in their frame order.
enum class StandardSystem { Input, Events, Audio, Physics, Animation, Sdk, Render };

struct GameSystemsDesc {
  /// The standard systems to run, in any order; empty runs every one. Tests of one system name just that one.
  std::vector<StandardSystem> only;
  /// Where input comes from: the scripted source headless, SDL in a window. Null runs no input system.
  platform::InputSource* input = nullptr;
  /// The audio device; null gives the silent one.
  std::unique_ptr<platform::AudioDevice> audio;
  /// The render device; null gives a null device of the systems' own.
  platform::RenderDevice* renderDevice = nullptr;
  /// The window the renderer swaps and takes the screen size from; null headless.
  platform::Window* window = nullptr;
  /// The publisher's service, when it has frame work; null for none.
  platform::EngineSystem* sdk = nullptr;
  /// The layer collision matrix; empty reads the game's assets/physics.json.
  std::filesystem::path physicsSettings;
  /// The tools' systems (input recorder, scene reloader), run after all the others in this order.
  std::vector<platform::EngineSystem*> tools;
};

class GameSystems {
 public:
  // The engine and whatever the description points at must outlive this object; the engine runs no frame after it.
  GameSystems(platform::Engine& engine, GameSystemsDesc desc = {});
  ~GameSystems();
  GameSystems(const GameSystems&) = delete;
  GameSystems& operator=(const GameSystems&) = delete;

  // Each is there when it was asked for.
  platform::AudioSystem& Audio() { return myAudio.value(); }
  platform::PhysicsSystem& Physics() { return myPhysics.value(); }
  platform::AnimationSystem& Animation() { return myAnimation.value(); }
  platform::RenderSystem& Render() { return myRender.value(); }
  platform::EventSystem& Events() { return myEvents.value(); }

 private:
  bool Runs(StandardSystem system) const;
  void AddInOrder(platform::InputSource* input, platform::EngineSystem* sdk);

  platform::Engine& myEngine;
  std::vector<StandardSystem> myOnly;
  std::optional<platform::EventSystem> myEvents;
  std::optional<platform::AudioSystem> myAudio;
  std::optional<platform::PhysicsSystem> myPhysics;
  std::optional<platform::AnimationSystem> myAnimation;
  std::optional<platform::NullRenderDevice> myNullRenderDevice;
  std::optional<platform::RenderSystem> myRender;
};

}  // namespace app
