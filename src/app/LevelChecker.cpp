/*
 * Loads each scene of the build list into a headless world, lets it idle, and prints what is
 * wrong. Run reads the list, CheckLevelList compares it with the game manager's range, Check
 * examines one scene, and CheckProof holds a level's recorded proof against it; problems come back
 * as strings, so one fault does not hide the next. Worlds exist one at a time, each gone before
 * the next is made, because object searches and the clock are reached without naming a world.
 */
#include "app/LevelChecker.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/DataFormatter.h"
#include "app/HeadlessWorld.h"
#include "camera/Cam.h"
#include "characters/Boss.h"
#include "characters/Enemy.h"
#include "characters/Explodable.h"
#include "flow/GameManager.h"
#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"
#include "platform/physics/PhysicsBinding.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/sdk/RecordingSdk.h"
#include "player/Player.h"
#include "shared/LevelProof.h"
#include "slingshot/SlingshotController.h"

namespace app {
namespace {

// Below the ground by this much, a body has fallen out of the world.
constexpr float kOutOfWorldDepth = 2.0f;
// A pile of bodies inside each other names its first pairs, then counts the rest.
constexpr size_t kListedPenetrations = 10;

// Keeps the first of equal problems, so a warning logged on each frame takes one line of the
// report.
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
  // Tests false once the object is destroyed, which is why the name is copied beside it.
  platform::Ref<platform::Object> object;
  std::string name;
  bool character = false;
  // Stays true once set, so a body that fell and was then destroyed is still reported.
  bool fell = false;
};

// Has to run after loading and before the first frame: what appears later is not watched, and what
// is already gone would go unnoticed.
std::vector<Watched> Watch() {
  std::vector<Watched> watched;
  for (KillableCharacter* character : All<KillableCharacter>()) {
    watched.push_back({&character->GetObject(), character->GetObject().Name(), true});
  }
  for (Explodable* prop : All<Explodable>()) watched.push_back({&prop->GetObject(), prop->GetObject().Name()});
  return watched;
}

// Puts each parent's name in front on the way up, so a Crate under Walls under Level reads
// Level/Walls/Crate.
std::string PathOf(const platform::Object& object) {
  std::string path = object.Name();
  for (const platform::Object* parent = object.Parent(); parent; parent = parent->Parent()) {
    path = parent->Name() + "/" + path;
  }
  return path;
}

std::string PathOf(const platform::PhysicsBody& body) {
  const platform::PhysicsBinding* binding = platform::PhysicsBinding::Of(&body);
  return binding ? PathOf(binding->GetObject()) : "a body of no object";
}

// Measured as the first step began: the solver throws such bodies apart then, and a pile of them makes pairs wait.
void CheckPenetrations(HeadlessWorld& world, std::vector<std::string>& problems) {
  std::vector<platform::Penetration> found;
  world.Systems().Physics().World().Penetrations(LevelChecker::kPenetrationTolerance, found);
  // With 14 pairs, ten are named and one more line counts the other 4.
  for (size_t i = 0; i < found.size() && i < kListedPenetrations; ++i) {
    char depth[32];
    std::snprintf(depth, sizeof depth, "%.2f", found[i].depth);
    problems.push_back(PathOf(*found[i].a) + " and " + PathOf(*found[i].b) + " start inside each other (" + depth +
                       " m deep)");
  }
  if (found.size() > kListedPenetrations) {
    problems.push_back("and " + std::to_string(found.size() - kListedPenetrations) +
                       " more pairs of dynamic bodies start inside each other");
  }
}

// Nothing should happen while nobody plays: no body starts inside another, nothing falls through the ground,
// nobody dies, no prop goes off.
void RunIdle(HeadlessWorld& world, std::vector<Watched>& watched, std::vector<std::string>& problems) {
  // A frame may pass without a physics step, so the measurement waits for fixedTime to leave 0 and
  // is then taken once.
  bool measured = false;
  for (int frame = 0; frame < static_cast<int>(LevelChecker::kWatchSeconds / HeadlessWorld::kFrameTime); ++frame) {
    world.Frames(1);
    if (!measured && platform::Time::fixedTime > 0.0f) {  // after the first physics step
      CheckPenetrations(world, problems);
      measured = true;
    }
    for (Watched& item : watched) {
      // Looked at after each frame, since a falling body may be destroyed before the run ends. A
      // height of exactly -2 does not count yet.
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
    // A character counts as dead when its object is gone, when the component is gone, or when the
    // flag is set; one that fell can thus be named twice.
    const KillableCharacter* character = item.object ? item.object->GetComponent<KillableCharacter>() : nullptr;
    if (!character || character->dead) problems.push_back(item.name + " died on its own before the first stroke");
  }
  if (propsGone > 0) problems.push_back(std::to_string(propsGone) + " explosive prop(s) went off on their own");
}

}  // namespace

// The game manager (as the first scene's spawner makes it) plays `levelsCount` scenes from `levelsStartSceneIndex`:
// the build list must hold exactly those after the start, or a level is never reached, or NEXT reaches none.
LevelChecker::LevelList LevelChecker::CheckLevelList(const std::vector<std::string>& scenes) {
  LevelList list;
  // This load's log lines are not read here; Run passes the same scene to Check, which reports
  // them.
  platform::LogCapture quiet;
  HeadlessWorld world;
  // The empty list is tested first, as front() needs an element. The manager comes from the scene
  // just loaded, so it is read while world lives.
  const GameManager* manager =
      !scenes.empty() && world.Load(platform::Assets::Root() / scenes.front()) ? GameManager::Instance : nullptr;
  if (!manager) {
    list.problems.push_back("the first scene makes no game manager: nothing plays the levels");
    return list;
  }
  list.firstLevel = manager->levelsStartSceneIndex;
  // Levels the list can hold: 12 scenes from index 1 make 11. With levelsCount 10, index 11 is
  // past the end; with 13, two levels have no scene. It is negative when the first level lies
  // beyond the list, so the message shows 0 at least.
  const int listed = static_cast<int>(scenes.size()) - list.firstLevel;
  const std::string count = std::to_string(manager->levelsCount);
  if (manager->levelsCount < listed) {
    list.problems.push_back("build indexes " + std::to_string(list.firstLevel + manager->levelsCount) + " to " +
                            std::to_string(scenes.size() - 1) + " are past the game manager's " + count +
                            " levels (its levelsCount): NEXT after level " + count +
                            " goes back to level 1 and never reaches them");
  } else if (manager->levelsCount > listed) {
    list.problems.push_back("the game manager plays " + count + " levels (its levelsCount) but the build list holds " +
                            std::to_string(std::max(listed, 0)) + " from build index " +
                            std::to_string(list.firstLevel) + ": NEXT after the last of them loads none");
  }
  return list;
}

// A scene that is not a level still idles with nothing watched, so its log and its start
// penetrations are checked. The later tests run even when loading failed.
std::vector<std::string> LevelChecker::Check(const std::filesystem::path& scene, bool level) {
  std::vector<std::string> problems;
  // Declared outside the block so that lines logged while the world is torn down are caught too
  // and can be read afterwards.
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
    // problem is filled when the file does not parse; empty means it parses but is laid out
    // otherwise.
    problems.push_back(problem.empty() ? "not in the data layout: run tools/format-data" : problem);
  }
  return problems;
}

// Reads the JSON itself, without building a world. A file that cannot be read counts as no bonus
// level, and the search ends at the first LevelManager marked as one.
bool LevelChecker::IsBonusLevel(const std::filesystem::path& scene) {
  nlohmann::json root;
  std::string error;
  if (!platform::JsonFile::Read(scene, root, error)) return false;
  // Any object's components, children included.
  std::vector<const nlohmann::json*> objects;
  if (root.contains("objects")) objects.push_back(&root["objects"]);
  while (!objects.empty()) {
    // The reference is to a value inside root, not to the stack's element, so it survives the pop.
    // Children are pushed on the same stack, which reaches any depth without recursion.
    const nlohmann::json& list = *objects.back();
    objects.pop_back();
    if (!list.is_array()) continue;
    for (const nlohmann::json& object : list) {
      if (!object.is_object()) continue;
      for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
        if (component.is_object() && component.value("type", "") == "LevelManager" &&
            component.value("isBonusLevel", false)) {
          return true;
        }
      }
      if (object.contains("children")) objects.push_back(&object["children"]);
    }
  }
  return false;
}

// A missing or unreadable proof ends the check at once, as there is nothing to compare; the two
// tests after that can both report.
std::vector<std::string> LevelChecker::CheckProof(const std::filesystem::path& proof, bool bonusLevel) {
  if (!std::filesystem::exists(proof)) {
    return {"no proof " + proof.string() + ": make one with build/pathblast-solve " + proof.stem().string() +
            " --out " + proof.string()};
  }
  LevelProof read;
  std::string error;
  if (!read.Load(proof, error)) return {"the proof does not read: " + error};
  std::vector<std::string> problems;
  const int shots = LevelProof::ShotsIn(read.Events());
  if (read.Par() != shots) {
    problems.push_back(proof.string() + ": /par: " + std::to_string(read.Par()) + ", but its events take " +
                       std::to_string(shots) + (shots == 1 ? " shot" : " shots"));
  }
  if (bonusLevel && !read.StoppedRunners()) {
    problems.push_back(proof.string() + ": /runners: a bonus level's proof keeps the runners it stops, " +
                       "{\"stopped\": K, \"of\": N}, by which the level's stars are counted; make it with " +
                       "build/pathblast-solve " + proof.stem().string() + " --out " + proof.string());
  }
  return problems;
}

int LevelChecker::Run() {
  // Keeps log lines off the console so the report stands alone; Check still captures them.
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
  const LevelList list = CheckLevelList(scenes);
  std::printf("build.json (%zu scenes): %s\n", scenes.size(), list.problems.empty() ? "ok" : "");
  for (const std::string& problem : list.problems) std::printf("  %s\n", problem.c_str());
  // The build list counts as one entry however many problems it has, and so does each scene: two
  // list problems and one bad scene make 2.
  int troubled = list.problems.empty() ? 0 : 1;
  for (size_t index = 0; index < scenes.size(); ++index) {
    const std::filesystem::path file = platform::Assets::Root() / scenes[index];
    // The scenes before the first level (the splash) are held to loading cleanly and the data layout.
    const bool level = static_cast<int>(index) >= list.firstLevel;
    std::vector<std::string> problems = Check(file, level);
    if (level) {
      // The scene's stem, such as Level7, picks the proof, and IsBonusLevel decides whether it
      // must keep its runners.
      const std::vector<std::string> proof =
          CheckProof(LevelProof::FileOf(file.stem().string()), IsBonusLevel(file));
      problems.insert(problems.end(), proof.begin(), proof.end());
    }
    std::printf("%s (build index %zu): %s\n", scenes[index].c_str(), index, problems.empty() ? "ok" : "");
    for (const std::string& problem : problems) std::printf("  %s\n", problem.c_str());
    troubled += problems.empty() ? 0 : 1;
  }
  std::printf("%zu scenes and the build list, %d with problems\n", scenes.size(), troubled);
  return troubled == 0 ? 0 : 1;
}

}  // namespace app
