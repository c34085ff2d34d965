#include "solver/LevelSession.h"

#include <algorithm>
#include <cmath>

#include "app/FirstScene.h"
#include "characters/Boss.h"
#include "characters/Explodable.h"
#include "flow/GameManager.h"
#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "player/Player.h"

namespace solver {
namespace {

using Kind = platform::ScriptedInputSource::ScriptEvent::Kind;
using Outcome = GameManager::Outcome;

// A finger's move between two frames along a leg, in world units: a brisk stroke.
constexpr float kStepLength = 0.5f;
constexpr int kMaxStepsPerLeg = 24;
// The level's opening: the hero takes his stance and props drop onto their places.
constexpr int kIntroFrames = 30;
// After a blast: the hero turns back and what it set off starts to move.
constexpr int kAftermathFrames = 24;
// Frames in a row with nothing moving that count as settled.
constexpr int kQuietFrames = 12;
constexpr int kMaxSettleFrames = 240;
// The launch delay and the rocket's longest flight (it goes off by itself after 10 s).
constexpr int kMaxFlightFrames = 11 * 60;
// A win or loss becomes final 2.5 s after it is decided.
constexpr int kOutcomeFrames = 3 * 60;
// The level manager's own threshold: debris slower than about 2.24 units per second is at rest.
constexpr float kRestingSquaredSpeed = 5.0f;

struct Box {
  glm::vec2 min{1e9f};
  glm::vec2 max{-1e9f};
  bool Empty() const { return min.x > max.x; }
  void Add(const platform::Aabb& aabb) {
    min = glm::min(min, glm::vec2(aabb.min));
    max = glm::max(max, glm::vec2(aabb.max));
  }
};

// The object's own colliders only: a boss carries its orbit of rocks as children.
void AddOwnColliders(const platform::Object& object, Box& box) {
  std::vector<platform::Collider*> colliders;
  object.GetComponents(colliders);
  for (const platform::Collider* collider : colliders) box.Add(collider->Bounds());
}

void AddTarget(std::vector<Target>& targets, Target::Kind kind, const platform::Object& object, const Box& box) {
  if (!box.Empty()) targets.push_back({kind, object.Name(), box.min, box.max});
}

bool IsProp(const platform::Object& object) {
  if (const Explodable* prop = object.GetComponent<Explodable>()) return !prop->exploded;
  return object.CompareTag("Explodable");
}

void AddProps(const platform::Object& object, std::vector<Target>& targets) {
  if (!object.ActiveInHierarchy()) return;
  if (IsProp(object)) {
    Box box;
    AddOwnColliders(object, box);
    AddTarget(targets, Target::Kind::Prop, object, box);
  }
  for (const auto& child : object.Children()) AddProps(*child, targets);
}

bool WithinLevel(const LevelManager& level, const glm::vec3& point) {
  const glm::vec3 extents = level.levelBounds.extents;
  return (extents.x <= 0.0f && extents.y <= 0.0f && extents.z <= 0.0f) || level.levelBounds.Contains(point);
}

Player* Hero() { return LevelManager::Instance ? LevelManager::Instance->player.Get() : nullptr; }

}  // namespace

LevelSession::LevelSession(unsigned seed) : myWorld(seed) { platform::Log::SetConsole(false); }

bool LevelSession::Load(const std::string& scene, std::string& error) {
  platform::SceneManager& scenes = myWorld.Engine().Scenes();
  if (!scenes.LoadBuildList("build.json")) {
    error = "the build list assets/build.json could not be read";
    return false;
  }
  if (app::FirstScene::Load(scenes, scene, error)) return true;
  const auto& lines = myLog.Lines();
  const auto logged = std::find_if(lines.begin(), lines.end(),
                                   [](const auto& line) { return line.level == platform::LogLevel::Error; });
  if (logged != lines.end()) error += ": " + logged->text;
  return false;
}

bool LevelSession::LoadScript(const std::filesystem::path& file, std::string& error) {
  return myWorld.Input().LoadFile(file, error);
}

void LevelSession::Frame() { myWorld.Frames(1); }

int LevelSession::FrameCount() const { return platform::Time::frameCount; }

void LevelSession::Intro() { Settle(kIntroFrames); }

std::vector<int> LevelSession::PlayOn(const std::vector<Stroke>& strokes) {
  std::vector<int> kills;
  for (const Stroke& stroke : strokes) {
    const Standing standing = CurrentStanding();
    if (standing.verdict != Standing::Verdict::Playing || standing.rocketsLeft <= 0) break;
    kills.push_back(Shoot(stroke));
  }
  return kills;
}

int LevelSession::Shoot(const Stroke& stroke) {
  const std::vector<glm::vec2> enemies = EnemyCentres();
  const int aliveBefore = CurrentStanding().alive;
  myBlasted = false;
  Draw(stroke);
  FollowRocket();
  Settle(kAftermathFrames);
  if (IsWinPending()) RunToOutcome(kOutcomeFrames);
  myLastMiss = kNoBlast;
  if (myBlasted) {
    for (glm::vec2 enemy : enemies) myLastMiss = std::min(myLastMiss, glm::distance(enemy, myLastBlast));
  }
  return aliveBefore - CurrentStanding().alive;
}

void LevelSession::RunToOutcome(int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    const GameManager* manager = GameManager::Instance;
    if (manager && (manager->curOutcome == Outcome::Won || manager->curOutcome == Outcome::Lost)) return;
    Frame();
  }
}

// The screen point is taken in the frame the event is played, as a player sees the level then.
void LevelSession::Pointer(ScriptEvent::Kind kind, glm::vec2 at) {
  const platform::Camera* camera = platform::Camera::Main();
  const glm::vec3 screen = camera ? camera->WorldToScreenPoint({at, 0.0f}) : glm::vec3(0.0f);
  const ScriptEvent event{platform::Time::frameCount + 1, kind, {screen.x, screen.y}, ""};
  myWorld.Input().Add(event);
  myEvents.push_back(event);
  Frame();
}

void LevelSession::Draw(const Stroke& stroke) {
  glm::vec2 from = StartPoint();
  Pointer(Kind::PointerDown, from);
  for (glm::vec2 to : stroke.waypoints) {
    const float length = glm::distance(from, to);
    const int steps = std::clamp(static_cast<int>(std::ceil(length / kStepLength)), 1, kMaxStepsPerLeg);
    for (int step = 1; step <= steps; ++step) {
      Pointer(Kind::PointerMove, glm::mix(from, to, static_cast<float>(step) / static_cast<float>(steps)));
    }
    from = to;
  }
  Pointer(Kind::PointerUp, from);
}

// A stroke counts its rocket from the release; the rocket itself leaves a quarter second later.
void LevelSession::FollowRocket() {
  for (int frame = 0; frame < kMaxFlightFrames && !IsDecided(); ++frame) {
    const LevelManager* level = LevelManager::Instance;
    if (!level || level->curRocketsInFlight == 0) return;
    Frame();
    if (const Player* hero = Hero(); hero && hero->launchedRocket) {
      myLastBlast = glm::vec2(hero->launchedRocket->GetTransform().Position());
      myBlasted = true;
    }
  }
}

void LevelSession::Settle(int minFrames) {
  int quiet = 0;
  for (int frame = 1; frame <= kMaxSettleFrames && !IsDecided(); ++frame) {
    Frame();
    quiet = AnythingMoving() ? 0 : quiet + 1;
    const bool ready = CanShoot() || IsWinPending() || CurrentStanding().rocketsLeft <= 0;
    if (frame >= minFrames && quiet >= kQuietFrames && ready) return;
  }
}

bool LevelSession::AnythingMoving() const {
  const LevelManager* level = LevelManager::Instance;
  myBodies.clear();
  platform::FindObjectsOfType(myBodies);
  for (const platform::RigidBody* body : myBodies) {
    if (body->IsKinematic() || body->IsSleeping()) continue;
    const glm::vec3 velocity = body->Velocity();
    if (glm::dot(velocity, velocity) <= kRestingSquaredSpeed) continue;
    if (!level || WithinLevel(*level, body->GetTransform().Position())) return true;
  }
  return false;
}

bool LevelSession::CanShoot() const {
  const Player* hero = Hero();
  return hero && hero->canShoot && !hero->dead;
}

bool LevelSession::IsDecided() const { return CurrentVerdict() != Standing::Verdict::Playing; }

bool LevelSession::IsWinPending() const {
  return GameManager::Instance && GameManager::Instance->curOutcome == Outcome::WinPending;
}

// A hero killed after the last kill turns the pending win into a loss, so a dead hero is a loss at once.
Standing::Verdict LevelSession::CurrentVerdict() const {
  const GameManager* manager = GameManager::Instance;
  const LevelManager* level = LevelManager::Instance;
  if (!manager || !level) return Standing::Verdict::Playing;
  if (manager->curOutcome == Outcome::Won) return Standing::Verdict::Won;
  if (manager->curOutcome == Outcome::Lost || manager->curOutcome == Outcome::LosePending || level->IsPlayerDead()) {
    return Standing::Verdict::Lost;
  }
  return Standing::Verdict::Playing;
}

Standing LevelSession::CurrentStanding() const {
  Standing standing;
  standing.verdict = CurrentVerdict();
  const LevelManager* level = LevelManager::Instance;
  if (!level) return standing;
  standing.enemies = static_cast<int>(level->allEnemies.size());
  standing.alive = static_cast<int>(level->aliveEnemies.size());
  standing.progress = static_cast<float>(standing.enemies - standing.alive);
  for (const platform::Ref<KillableCharacter>& enemy : level->aliveEnemies) {
    const Boss* boss = dynamic_cast<const Boss*>(enemy.Get());
    if (!boss || boss->maxHealth <= 0) continue;
    standing.bosses.push_back({boss->curHealth, boss->maxHealth});
    standing.progress += static_cast<float>(boss->maxHealth - boss->curHealth) / static_cast<float>(boss->maxHealth);
  }
  standing.rocketsLeft = level->rocketsCount - level->curRocketsLaunched;
  return standing;
}

glm::vec2 LevelSession::StartPoint() const {
  const Player* hero = Hero();
  if (!hero) return glm::vec2(0.0f);
  return glm::vec2(hero->safeZoneCenter ? hero->safeZoneCenter->Position() : hero->GetTransform().Position());
}

LevelFacts LevelSession::Facts() const {
  LevelFacts facts;
  facts.scene = platform::Engine::Instance().Scenes().GetActiveScene().Name();
  facts.frame = FrameCount();
  facts.standing = CurrentStanding();
  const LevelManager* level = LevelManager::Instance;
  if (!level) return facts;
  facts.rockets = level->rocketsCount;
  facts.bonusLevel = level->isBonusLevel;
  facts.hero = Hero() != nullptr;
  facts.start = StartPoint();
  if (const platform::Camera* camera = platform::Camera::Main()) {
    // The hero projects the pointer onto the drawing plane at the camera's distance from it.
    const float depth = -camera->GetTransform().Position().z;
    facts.viewMin = glm::vec2(camera->ScreenToWorldPoint({0.0f, 0.0f, depth}));
    facts.viewMax = glm::vec2(camera->ScreenToWorldPoint(
        {static_cast<float>(platform::Screen::width), static_cast<float>(platform::Screen::height), depth}));
  }
  facts.targets = Targets();
  return facts;
}

std::vector<Target> LevelSession::Targets() const {
  std::vector<Target> targets;
  const LevelManager* level = LevelManager::Instance;
  if (!level) return targets;
  for (const platform::Ref<KillableCharacter>& enemy : level->aliveEnemies) {
    if (!enemy) continue;
    Box box;
    AddOwnColliders(enemy->GetObject(), box);
    AddTarget(targets, dynamic_cast<const Boss*>(enemy.Get()) ? Target::Kind::Boss : Target::Kind::Enemy,
              enemy->GetObject(), box);
  }
  for (const auto& root : platform::Engine::Instance().Scenes().GetActiveScene().Roots()) AddProps(*root, targets);
  std::vector<platform::Destructible*> structures;
  platform::FindObjectsOfType(structures);
  for (const platform::Destructible* structure : structures) {
    Box box;
    for (const platform::Ref<platform::RigidBody>& fragment : structure->Fragments()) {
      if (!fragment || !WithinLevel(*level, fragment->GetTransform().Position())) continue;
      AddOwnColliders(fragment->GetObject(), box);
    }
    AddTarget(targets, Target::Kind::Structure, structure->GetObject(), box);
  }
  return targets;
}

std::vector<glm::vec2> LevelSession::EnemyCentres() const {
  std::vector<glm::vec2> centres;
  for (const Target& target : Targets()) {
    if (target.IsCharacter()) centres.push_back(target.Center());
  }
  return centres;
}

bool LevelSession::SaveScript(const std::filesystem::path& file, std::string& error) const {
  return platform::ScriptedInputSource::SaveFile(file, myEvents, error);
}

}  // namespace solver
