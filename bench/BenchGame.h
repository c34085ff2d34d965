#pragma once
// The headless game around one scene (a level of the build list, or a scene given as JSON) for the benchmarks:
// frames that report how many physics steps they took, and blasts that throw every free body away from the
// middle of each structure's fragments. Walls fence the ground in, so blast after blast the debris stays on it
// as a heap instead of falling out of the world.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/HeadlessWorld.h"
#include "platform/core/EngineSystem.h"
#include "platform/render/RenderDevice.h"

namespace bench {

// One push outwards from a point, as the game's explosions give it: an impulse falling off linearly to `radius`.
struct Explosion {
  glm::vec3 centre{0.0f};
  float radius = 0.0f;
  float strength = 0.0f;
};

class BenchGame {
 public:
  // A level of the build list by index, drawn by `device` (a null device when none); Loaded() tells whether it loaded.
  explicit BenchGame(int buildIndex, platform::RenderDevice* device = nullptr);
  explicit BenchGame(const nlohmann::json& scene);

  // The build index of the level with the most bodies once it stands, looked up once per run; -1 when none loads.
  static int Heaviest();

  bool Loaded() const { return myLoaded; }
  // One frame of 1/60 s; the physics steps it took.
  int Frame();
  // Frees every pre-broken structure (the first time) and throws the free bodies from the middle of its fragments.
  std::vector<Explosion> Blast();
  int BodyCount();
  int AwakeCount();
  const platform::PhysicsWorld& World() { return myWorld->Systems().Physics().World(); }

 private:
  // Counts the fixed steps of the frame loop; runs after the physics system.
  class StepCounter : public platform::EngineSystem {
   public:
    void PhysicsStep(float) override { ++steps; }
    int steps = 0;
  };

  explicit BenchGame(platform::RenderDevice* device = nullptr);
  void FenceTheGround();
  void Settle();

  StepCounter myCounter;
  std::unique_ptr<app::HeadlessWorld> myWorld;
  bool myLoaded = false;
};

}  // namespace bench
