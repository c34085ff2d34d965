#include "app/LevelChecker.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/DataFormatter.h"
#include "app/HeadlessWorld.h"
#include "camera/Cam.h"
#include "characters/Boss.h"
#include "characters/Enemy.h"
#include "characters/Explodable.h"
#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/data/Assets.h"
#include "platform/sdk/RecordingSdk.h"
#include "player/Player.h"
#include "shared/LevelProof.h"
#include "slingshot/SlingshotController.h"

namespace app {
namespace {

// Below the ground by this much, a body has fallen out of the world.
constexpr float kOutOfWorldDepth = 2.0f;

void AddOnce(std::vector<std::string>& problems, const std::string& problem) {
  if (std::find(problems.begin(), problems.end(), problem) == problems.end()) problems.push_back(problem);
}

template <class T>
std::vector<T*> All() {
  std::vector<T*> found;
  platform::FindObjectsOfType(found);
  return found;
}

// What the scene holds before anything has moved.
void CheckMakeUp(std::vector<std::string>& problems) {
  if (!platform::FindObjectOfType<Player>() && !platform::FindObjectOfType<SlingshotController>()) {
    problems.push_back("no Player (an object tagged \"Player\" with one) and no SlingshotController");
  }
  const LevelManager* level = platform::FindObjectOfType<LevelManager>();
  if (!level) {
    problems.push_back("no LevelManager");
  } else if (!level->isBonusLevel) {
    if (All<Enemy>().empty() && All<Boss>().empty()) problems.push_back("no enemy or boss to kill");
    if (level->rocketsCount < 1) {
      problems.push_back("rocketsCount " + std::to_string(level->rocketsCount) + ": a level needs at least one rocket");
    }
  } else if (level->spawnPoints.empty() || level->runnerEnemies.empty()) {
    problems.push_back("a bonus level without spawnPoints or runnerEnemies: no runner ever comes");
  }
  const Cam* cam = platform::FindObjectOfType<Cam>();
  if (!cam) problems.push_back("no level camera (Cam)");
  else if (!cam->initialBounds) problems.push_back("the level camera has no initialBounds: nothing frames the level");
}

struct Watched {
  platform::Ref<platform::Object> object;
  std::string name;
  bool character = false;
  bool fell = false;
};

std::vector<Watched> Watch() {
  std::vector<Watched> watched;
  for (KillableCharacter* character : All<KillableCharacter>()) {
    watched.push_back({&character->GetObject(), character->GetObject().Name(), true});
  }
  for (Explodable* prop : All<Explodable>()) watched.push_back({&prop->GetObject(), prop->GetObject().Name()});
  return watched;
}

// Nothing should happen while nobody plays: nothing falls through the ground, nobody dies, no prop goes off.
void RunIdle(HeadlessWorld& world, std::vector<Watched>& watched, std::vector<std::string>& problems) {
  for (int frame = 0; frame < static_cast<int>(LevelChecker::kWatchSeconds / HeadlessWorld::kFrameTime); ++frame) {
    world.Frames(1);
    for (Watched& item : watched) {
      if (item.object && item.object->GetTransform().Position().y < -kOutOfWorldDepth) item.fell = true;
    }
  }
  int propsGone = 0;
  for (const Watched& item : watched) {
    if (item.fell) problems.push_back(item.name + " fell out of the world");
    if (!item.character) {
      propsGone += item.object ? 0 : 1;
      continue;
    }
    const KillableCharacter* character = item.object ? item.object->GetComponent<KillableCharacter>() : nullptr;
    if (!character || character->dead) problems.push_back(item.name + " died on its own before the first stroke");
  }
  if (propsGone > 0) problems.push_back(std::to_string(propsGone) + " explosive prop(s) went off on their own");
}

}  // namespace

std::vector<std::string> LevelChecker::Check(const std::filesystem::path& scene, bool level) {
  std::vector<std::string> problems;
  platform::LogCapture log;
  {
    // As with the publisher's service: its absence is no fault of the level.
    platform::RecordingSdk sdk;
    platform::PublisherSdk::SetCurrent(&sdk);
    HeadlessWorld world;
    if (world.Load(scene)) {
      if (level) CheckMakeUp(problems);
      std::vector<Watched> watched = level ? Watch() : std::vector<Watched>{};
      RunIdle(world, watched, problems);
    } else {
      problems.push_back("the scene does not load");
    }
  }
  for (const auto& line : log.Lines()) {
    if (line.level != platform::LogLevel::Info) AddOnce(problems, std::string(platform::Log::LevelName(line.level)) + ": " + line.text);
  }
  std::string problem;
  if (!DataFormatter::IsLaidOut(scene, problem)) {
    problems.push_back(problem.empty() ? "not in the data layout: run tools/format-data" : problem);
  }
  return problems;
}

std::vector<std::string> LevelChecker::CheckProof(const std::filesystem::path& proof) {
  if (!std::filesystem::exists(proof)) {
    return {"no proof " + proof.string() + ": make one with build/pathblast-solve " + proof.stem().string() +
            " --out " + proof.string()};
  }
  LevelProof read;
  std::string error;
  if (!read.Load(proof, error)) return {"the proof does not read: " + error};
  const int shots = LevelProof::ShotsIn(read.Events());
  if (read.Par() == shots) return {};
  return {proof.string() + ": /par: " + std::to_string(read.Par()) + ", but its events take " +
          std::to_string(shots) + (shots == 1 ? " shot" : " shots")};
}

int LevelChecker::Run() {
  platform::Log::SetConsole(false);
  std::vector<std::string> scenes;
  {
    HeadlessWorld world;
    platform::SceneManager& manager = world.Engine().Scenes();
    if (!manager.LoadBuildList("build.json")) {
      std::fprintf(stderr, "pathblast: the build list could not be read\n");
      return 1;
    }
    for (int i = 0; i < manager.SceneCountInBuildSettings(); ++i) scenes.push_back(manager.ScenePathByBuildIndex(i));
  }
  int troubled = 0;
  for (size_t index = 0; index < scenes.size(); ++index) {
    const std::filesystem::path file = platform::Assets::Root() / scenes[index];
    // Build index 0 is the splash; the levels follow it.
    std::vector<std::string> problems = Check(file, index > 0);
    if (index > 0) {
      const std::vector<std::string> proof = CheckProof(LevelProof::FileOf(file.stem().string()));
      problems.insert(problems.end(), proof.begin(), proof.end());
    }
    std::printf("%s (build index %zu): %s\n", scenes[index].c_str(), index, problems.empty() ? "ok" : "");
    for (const std::string& problem : problems) std::printf("  %s\n", problem.c_str());
    troubled += problems.empty() ? 0 : 1;
  }
  std::printf("%zu scenes, %d with problems\n", scenes.size(), troubled);
  return troubled == 0 ? 0 : 1;
}

}  // namespace app
