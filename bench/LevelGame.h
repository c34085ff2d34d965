#pragma once
// One level of the build list in the headless game's systems, in the game's order, loaded and run for a few frames;
// and the level of the list that stands with the most bodies, which the benchmarks of whole levels run.
#include <btBulletDynamicsCommon.h>

#include <filesystem>
#include <memory>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/EventSystem.h"

namespace platform {
class Destructible;
}

namespace bench {

class LevelGame {
 public:
  explicit LevelGame(int buildIndex);
  ~LevelGame();
  LevelGame(const LevelGame&) = delete;
  LevelGame& operator=(const LevelGame&) = delete;

  // The build index of the level with the most bodies once it stands, looked up once per run; -1 when none loads.
  static int Heaviest();
  // A fresh folder under the system's temporary folder; empty when none could be made.
  static std::filesystem::path NewTempFolder();

  bool Loaded() const { return myLoaded; }
  void Frame();
  void PhysicsStep();
  const platform::PhysicsWorld& World() { return myPhysics.World(); }
  // Frees every pre-broken structure and throws all moving bodies away from the middle of its fragments.
  void Blast();
  int BodyCount();
  int AwakeCount();

 private:
  static std::vector<glm::vec3> FragmentPositions(const platform::Destructible& structure);
  template <class Test>
  int Count(Test test) {
    int count = 0;
    myPhysics.World().ForEachBody(
        [&](const platform::PhysicsBody& body, const btRigidBody&) { count += test(body) ? 1 : 0; });
    return count;
  }

  std::filesystem::path myDataDir;
  platform::NullRenderDevice myRenderDevice;
  platform::ScriptedInputSource myInput;
  platform::EventSystem myEvents;
  platform::AudioSystem myAudio{platform::AudioDevice::Open(true)};
  platform::PhysicsSystem myPhysics;
  platform::AnimationSystem myAnimation;
  platform::RenderSystem myRender{myRenderDevice};
  std::unique_ptr<platform::Engine> myEngine;
  bool myLoaded = false;
};

}  // namespace bench
