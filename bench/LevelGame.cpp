/*
 * Brings up the engine and its systems around one scene, steps them at fixed rates and reads body
 * counts from the physics world. The constructor opens a store in a fresh temporary folder, adds
 * the systems in order, loads the scene and plays the warm-up frames; the destructor drops the
 * engine before the store and the folder. UISound::play and the store belong to the whole process,
 * so keep one LevelGame alive at a time. If the build list fails to load or the index is past its
 * end, Loaded() is false and no frame has run.
 */
#include "LevelGame.h"

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/Store.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UISound.h"

namespace bench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr int kFirstLevel = 1;
constexpr int kWarmUpFrames = 10;
constexpr float kBlastStrength = 8.0f;
constexpr float kBlastReach = 1.5f;  // beyond the farthest fragment, so every fragment gets a push

}  // namespace

LevelGame::LevelGame(int buildIndex) : myDataDir(NewTempFolder()) {
  platform::Log::SetConsole(false);
  platform::Store::Open(myDataDir);
  myEngine = std::make_unique<platform::Engine>();
  myEngine->AddSystem(&myInput);
  myEngine->AddSystem(&myEvents);
  myEngine->AddSystem(&myAudio);
  platform::UISound::play = [audio = &myAudio](const std::string& clip) { audio->PlayOneShot(clip); };
  myEngine->AddSystem(&myPhysics);
  myEngine->AddSystem(&myAnimation);
  myEngine->AddSystem(&myRender);
  platform::SceneManager& scenes = myEngine->Scenes();
  myLoaded = scenes.LoadBuildList("build.json") && buildIndex < scenes.SceneCountInBuildSettings();
  if (!myLoaded) return;
  scenes.LoadScene(buildIndex);
  scenes.ProcessLoads();
  for (int frame = 0; frame < kWarmUpFrames; ++frame) Frame();
}

LevelGame::~LevelGame() {
  myEngine.reset();  // scene objects let go of voices and bodies before the systems go
  platform::UISound::play = nullptr;
  platform::Store::Close();
  std::error_code ignored;
  if (!myDataDir.empty()) std::filesystem::remove_all(myDataDir, ignored);
}

// Loads the levels from 1 upwards and destroys each before the next. Only a strictly larger count
// replaces the best, so the lowest index wins a tie. Call it while no other LevelGame is alive:
// each trial clears UISound::play and closes the store on its way out.
int LevelGame::Heaviest() {
  static const int heaviest = [] {
    int best = -1;
    int bestBodies = -1;
    for (int level = kFirstLevel;; ++level) {
      LevelGame game(level);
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

std::filesystem::path LevelGame::NewTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pathblast-bench-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so the pattern must be a writable
  // string.
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

void LevelGame::Frame() { myEngine->Frame(kFrame); }

void LevelGame::PhysicsStep() { myPhysics.PhysicsStep(kStep); }

void LevelGame::Blast() {
  std::vector<platform::Destructible*> structures;
  platform::FindObjectsOfType(structures);
  std::vector<platform::RigidBody*> bodies;
  platform::FindObjectsOfType(bodies);
  for (platform::Destructible* structure : structures) {
    const std::vector<glm::vec3> fragments = FragmentPositions(*structure);
    // Without fragments the centre would stay at the world origin and the blast would go off
    // there.
    if (fragments.empty()) continue;
    glm::vec3 centre(0.0f);
    for (glm::vec3 position : fragments) centre += position / static_cast<float>(fragments.size());
    float reach = 0.0f;
    for (glm::vec3 position : fragments) reach = std::max(reach, glm::length(position - centre));
    structure->Activate();
    // Kinematic is asked after Activate(), so the test sees the state the release left the bodies
    // in.
    for (platform::RigidBody* body : bodies) {
      if (!body->IsKinematic()) body->AddExplosionForce(kBlastStrength, centre, reach + kBlastReach);
    }
  }
}

int LevelGame::BodyCount() {
  return Count([](const platform::PhysicsBody&) { return true; });
}

int LevelGame::AwakeCount() {
  return Count([](const platform::PhysicsBody& body) { return body.IsDynamic() && !body.IsSleeping(); });
}

std::vector<glm::vec3> LevelGame::FragmentPositions(const platform::Destructible& structure) {
  std::vector<glm::vec3> positions;
  for (const platform::Ref<platform::RigidBody>& fragment : structure.Fragments()) {
    if (fragment) positions.push_back(fragment->GetTransform().Position());
  }
  return positions;
}

}  // namespace bench
