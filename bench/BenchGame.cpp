#include "BenchGame.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/RigidBody.h"

namespace bench {
namespace {

constexpr int kFirstLevel = 1;
constexpr int kSettleFrames = 10;
constexpr float kBlastStrength = 8.0f;
constexpr float kBlastReach = 1.5f;  // beyond the farthest fragment, so every fragment gets a push

template <class Test>
int Count(const platform::PhysicsWorld& world, Test test) {
  int count = 0;
  world.ForEachBody([&](const platform::PhysicsBody& body, const btRigidBody&) { count += test(body) ? 1 : 0; });
  return count;
}

Explosion ExplosionOf(const platform::Destructible& structure) {
  std::vector<glm::vec3> fragments;
  for (const platform::Ref<platform::RigidBody>& fragment : structure.Fragments()) {
    if (fragment) fragments.push_back(fragment->GetTransform().Position());
  }
  Explosion explosion{.strength = kBlastStrength};
  if (fragments.empty()) return explosion;
  for (glm::vec3 position : fragments) explosion.centre += position / static_cast<float>(fragments.size());
  for (glm::vec3 position : fragments) explosion.radius = std::max(explosion.radius, glm::length(position - explosion.centre));
  explosion.radius += kBlastReach;
  return explosion;
}

}  // namespace

BenchGame::BenchGame(platform::RenderDevice* device)
    : myWorld(std::make_unique<app::HeadlessWorld>(
          1, app::GameSystemsDesc{.renderDevice = device, .tools = {&myCounter}})) {
  platform::Log::SetConsole(false);
}

BenchGame::BenchGame(int buildIndex, platform::RenderDevice* device) : BenchGame(device) {
  platform::SceneManager& scenes = myWorld->Engine().Scenes();
  myLoaded = scenes.LoadBuildList("build.json") && buildIndex < scenes.SceneCountInBuildSettings();
  if (!myLoaded) return;
  scenes.LoadScene(buildIndex);
  scenes.ProcessLoads();
  Settle();
}

BenchGame::BenchGame(const nlohmann::json& scene) : BenchGame() {
  const std::filesystem::path file = myWorld->Folder() / "scene.json";
  std::ofstream(file) << scene.dump();
  myLoaded = myWorld->Load(file);
  Settle();
}

void BenchGame::Settle() {
  for (int frame = 0; frame < kSettleFrames; ++frame) Frame();
}

int BenchGame::Heaviest() {
  static const int heaviest = [] {
    int best = -1;
    int bestBodies = -1;
    for (int level = kFirstLevel;; ++level) {
      BenchGame game(level);
      if (!game.Loaded()) break;  // past the last level of the build list
      if (game.BodyCount() > bestBodies) {
        best = level;
        bestBodies = game.BodyCount();
      }
    }
    return best;
  }();
  return heaviest;
}

int BenchGame::Frame() {
  myCounter.steps = 0;
  myWorld->Frames(1);
  return myCounter.steps;
}

std::vector<Explosion> BenchGame::Blast() {
  std::vector<platform::Destructible*> structures;
  platform::FindObjectsOfType(structures);
  std::vector<platform::RigidBody*> bodies;
  platform::FindObjectsOfType(bodies);
  std::vector<Explosion> explosions;
  for (platform::Destructible* structure : structures) {
    const Explosion explosion = ExplosionOf(*structure);
    if (explosion.radius <= 0.0f) continue;
    structure->Activate();
    for (platform::RigidBody* body : bodies) {
      if (!body->IsKinematic()) body->AddExplosionForce(explosion.strength, explosion.centre, explosion.radius);
    }
    explosions.push_back(explosion);
  }
  return explosions;
}

int BenchGame::BodyCount() {
  return Count(World(), [](const platform::PhysicsBody&) { return true; });
}

int BenchGame::AwakeCount() {
  return Count(World(), [](const platform::PhysicsBody& body) { return body.IsDynamic() && !body.IsSleeping(); });
}

}  // namespace bench
