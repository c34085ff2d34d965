/*
 * Builds a headless world around one scene, walls its ground in and lets it stand for a few
 * frames, so a benchmark starts from a settled state. Both public constructors go through the
 * private one, which makes the world with the step counter as a tool, and then load, fence and
 * settle in that order. A frame zeroes that shared counter and reads it back once the world has
 * run; blasts and body counts work on the live scene.
 */
#include "BenchGame.h"

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/RigidBody.h"

namespace bench {
namespace {

constexpr int kFirstLevel = 1;
constexpr int kSettleFrames = 10;
constexpr float kBlastStrength = 8.0f;
constexpr float kBlastReach = 1.5f;  // beyond the farthest fragment, so every fragment gets a push
constexpr float kFenceHeight = 8.0f;  // well above what a blast throws a fragment
constexpr float kFenceThickness = 1.0f;

template <class Test>
int Count(const platform::PhysicsWorld& world, Test test) {
  int count = 0;
  world.ForEachBody([&](const platform::PhysicsBody& body, const btRigidBody&) { count += test(body) ? 1 : 0; });
  return count;
}

// Centres the push on the mean fragment position and reaches past the farthest one: fragments at x
// = 0 and x = 4 give centre 2 and radius 2 + 1.5 = 3.5. Without fragments the radius stays 0,
// which Blast() takes as nothing to push.
Explosion ExplosionOf(const platform::Destructible& structure) {
  std::vector<glm::vec3> fragments;
  for (const platform::Ref<platform::RigidBody>& fragment : structure.Fragments()) {
    if (fragment) fragments.push_back(fragment->GetTransform().Position());
  }
  Explosion explosion{.strength = kBlastStrength};
  if (fragments.empty()) return explosion;
  for (glm::vec3 position : fragments) explosion.centre += position / static_cast<float>(fragments.size());
  // Needs a second pass, since the distances are measured from the finished mean.
  for (glm::vec3 position : fragments) explosion.radius = std::max(explosion.radius, glm::length(position - explosion.centre));
  explosion.radius += kBlastReach;
  return explosion;
}

}  // namespace

// The world gets the address of myCounter, which is declared before myWorld and so outlives it.
BenchGame::BenchGame(platform::RenderDevice* device)
    : myWorld(std::make_unique<app::HeadlessWorld>(
          1, app::GameSystemsDesc{.renderDevice = device, .tools = {&myCounter}})) {
  platform::Log::SetConsole(false);
}

// An index past the build list leaves the world without a scene, unfenced and unsettled.
// Heaviest() relies on that to find the end of the levels.
BenchGame::BenchGame(int buildIndex, platform::RenderDevice* device) : BenchGame(device) {
  platform::SceneManager& scenes = myWorld->Engine().Scenes();
  myLoaded = scenes.LoadBuildList("build.json") && buildIndex < scenes.SceneCountInBuildSettings();
  if (!myLoaded) return;
  scenes.LoadScene(buildIndex);
  scenes.ProcessLoads();
  FenceTheGround();
  Settle();
}

BenchGame::BenchGame(const nlohmann::json& scene) : BenchGame() {
  const std::filesystem::path file = myWorld->Folder() / "scene.json";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Load() reads it.
  std::ofstream(file) << scene.dump();
  myLoaded = myWorld->Load(file);
  FenceTheGround();
  Settle();
}

// Four static walls standing on the edges of the ground's box, the object named "Ground".
void BenchGame::FenceTheGround() {
  std::vector<platform::BoxCollider*> colliders;
  platform::FindObjectsOfType(colliders);
  const auto ground = std::find_if(colliders.begin(), colliders.end(),
                                   [](const platform::BoxCollider* box) { return box->GetObject().Name() == "Ground"; });
  if (ground == colliders.end()) return;
  const glm::vec3 centre = (*ground)->GetTransform().Position() + (*ground)->center;
  const glm::vec3 half = 0.5f * (*ground)->size;
  const float top = centre.y + half.y;
  // The walls' inner faces lie on the ground's edges. For a 20 x 10 ground, x is 10.5 and z is
  // 5.5; the alongX walls are 22 long and close the corners, the alongZ walls 10.
  const float x = half.x + 0.5f * kFenceThickness;
  const float z = half.z + 0.5f * kFenceThickness;
  const glm::vec3 alongX(2.0f * (half.x + kFenceThickness), kFenceHeight, kFenceThickness);
  const glm::vec3 alongZ(kFenceThickness, kFenceHeight, 2.0f * half.z);
  const struct {
    glm::vec3 offset;
    glm::vec3 size;
  } walls[] = {{{-x, 0, 0}, alongZ}, {{x, 0, 0}, alongZ}, {{0, 0, -z}, alongX}, {{0, 0, z}, alongX}};
  for (const auto& wall : walls) {
    platform::Object* object = platform::CreateObject("Fence");
    object->GetTransform().SetPosition({centre.x + wall.offset.x, top + 0.5f * kFenceHeight, centre.z + wall.offset.z});
    auto* box = object->AddComponent<platform::BoxCollider>();
    box->size = wall.size;
    box->Refresh();
  }
}

void BenchGame::Settle() {
  for (int frame = 0; frame < kSettleFrames; ++frame) Frame();
}

// The first call builds and settles the levels one after another, so it is slow; later calls
// return the stored index. Only a larger count replaces the best, so with 120, 300 and 300 bodies
// the answer is level 2.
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

// The bodies are listed once, before any structure is freed, but IsKinematic() is asked after
// Activate(), so fragments just freed are pushed too. Each explosion acts on all free bodies, not
// only its own structure's; the returned list keeps the order, so a caller can replay it
// elsewhere.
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

// Static and sleeping bodies count here too, unlike in AwakeCount().
int BenchGame::BodyCount() {
  return Count(World(), [](const platform::PhysicsBody&) { return true; });
}

int BenchGame::AwakeCount() {
  return Count(World(), [](const platform::PhysicsBody& body) { return body.IsDynamic() && !body.IsSleeping(); });
}

}  // namespace bench
