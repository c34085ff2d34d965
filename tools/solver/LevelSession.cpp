#include "solver/LevelSession.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/FirstScene.h"
#include "camera/Cam.h"
#include "characters/Boss.h"
#include "characters/Explodable.h"
#include "flow/GameManager.h"
#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/JsonFile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "player/Player.h"
#include "shared/LevelProof.h"
#include "slingshot/SlingshotController.h"

namespace solver {
namespace {

using Kind = platform::ScriptedInputSource::ScriptEvent::Kind;
using Space = platform::ScriptedInputSource::Space;
using State = LevelOutcome::State;

// A finger's move between two frames along a leg, in world units: a brisk stroke.
constexpr float kStepLength = 0.5f;
constexpr int kMaxStepsPerLeg = 24;
// A drag's move between two frames, in pixels; a drag takes a few frames.
constexpr float kDragStepLength = 60.0f;
constexpr int kMaxDragSteps = 12;
// A drag's points are whole 4096ths of the screen: times any screen's size up to 4096 pixels they are exact, and so
// is the sling's share of the screen between two of them, so a drag throws alike at every screen shape.
constexpr float kShareSteps = 4096.0f;
// Screen edges a finger cannot quite reach, as a share of the screen.
constexpr float kScreenMargin = 0.03f;
// Presses tried across the screen, a side of a grid, when the middle is on a screen control.
constexpr int kPressGrid = 9;
// The level's opening: the hero takes his stance and props drop onto their places.
constexpr int kIntroFrames = 30;
// After a blast: the hero turns back and what it set off starts to move.
constexpr int kAftermathFrames = 24;
// Frames in a row with nothing moving that count as settled.
constexpr int kQuietFrames = 12;
constexpr int kMaxSettleFrames = 240;
// The splash's wait and any level's transition screen take a few seconds.
constexpr int kMaxReachFrames = 12 * 60;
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

Player* Hero() { return LevelManager::Instance ? LevelManager::Instance->Hero() : nullptr; }

LevelOutcome Outcome() { return LevelManager::Instance ? LevelManager::Instance->Outcome() : LevelOutcome{}; }

glm::vec2 ScreenSize() { return {std::max(platform::Screen::width, 1), std::max(platform::Screen::height, 1)}; }

glm::vec2 WholeShare(glm::vec2 share) { return glm::round(share * kShareSteps) / kShareSteps; }

// The middle and a grid over the box from `low` to `high`, nearest the middle first on a screen of `screen` pixels.
std::vector<glm::vec2> NearestFirst(glm::vec2 low, glm::vec2 high, glm::vec2 middle, glm::vec2 screen) {
  std::vector<glm::vec2> points = {middle};
  for (int i = 0; i < kPressGrid; ++i) {
    for (int j = 0; j < kPressGrid; ++j) {
      points.push_back(glm::mix(low, high, glm::vec2(i, j) / static_cast<float>(kPressGrid - 1)));
    }
  }
  std::stable_sort(points.begin(), points.end(),
                   [&](glm::vec2 a, glm::vec2 b) {
                     return glm::distance(a * screen, middle * screen) < glm::distance(b * screen, middle * screen);
                   });
  return points;
}

// The sling's throws start where its preview does.
SlingFacts SlingFactsOf(const SlingshotController& sling) {
  SlingFacts facts;
  facts.launch = glm::vec2(sling.slingStartPoint ? sling.slingStartPoint->Position() : sling.GetTransform().Position());
  facts.initialVelocity = glm::vec2(sling.initialTrajectoryVelocity);
  facts.minVelocity = glm::vec2(sling.minTrajVelocity);
  facts.maxVelocity = glm::vec2(sling.maxTrajVelocity);
  facts.gravity = sling.gravity;
  facts.lowestY = sling.lowestY;
  facts.horizon = sling.previewHorizon;
  return facts;
}

}  // namespace

LevelSession::LevelSession(unsigned seed, glm::ivec2 screen) : myWorld(seed) {
  platform::Log::SetConsole(false);
  platform::Screen::SetSize(screen.x, screen.y);
}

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

bool LevelSession::LoadFromTheLevelBefore(int buildIndex, std::string& error) {
  const std::string level = "level " + std::to_string(buildIndex);
  if (buildIndex < 1) {
    error = level + " has no level before it in the build list";
    return false;
  }
  if (!Load(std::to_string(buildIndex - 1), error)) return false;
  platform::SceneManager& scenes = myWorld.Engine().Scenes();
  if (buildIndex > 1) {
    Frame();
    if (!GameManager::Instance) {
      error = "no game manager to load " + level + " after the one before it";
      return false;
    }
    GameManager::Instance->LoadNextLevel();
  }
  for (int frame = 0; frame < kMaxReachFrames && scenes.GetActiveScene().BuildIndex() != buildIndex; ++frame) Frame();
  if (scenes.GetActiveScene().BuildIndex() == buildIndex) return true;
  error = level + " was not reached from the scene before it";
  return false;
}

bool LevelSession::LoadScript(const std::filesystem::path& file, std::string& error, int shift) {
  return myWorld.Input().LoadFile(file, error, FrameCount() + shift);
}

bool LevelSession::Restate(const std::filesystem::path& file, std::string& error) {
  nlohmann::json root;
  std::vector<ScriptEvent> events;
  if (!platform::JsonFile::Read(file, root, error) ||
      !platform::ScriptedInputSource::Parse(root, file.string(), error, events, FrameCount())) {
    return false;
  }
  // Known from the level's objects before any of them has started: the script may press in the first frame.
  const bool drawn = platform::FindObjectOfType<Player>() && !platform::FindObjectOfType<SlingshotController>();
  bool pressed = false;
  for (ScriptEvent event : events) {
    // Where the pointer wandered before the first press (a recording's first frame notes it) plays no part.
    pressed = pressed || event.kind == Kind::PointerDown;
    if (!pressed && event.kind == Kind::PointerMove) continue;
    while (FrameCount() + 1 < event.frame) Frame();
    const bool pointer = event.kind != Kind::Key && event.kind != Kind::Text;
    const platform::Camera* camera = platform::Camera::Main();
    if (pointer && event.space == Space::Pixels && drawn && camera) {
      // Where the hero reads the pointer.
      event.position = glm::vec2(Cam::ScreenToPlane(*camera, event.position));
      event.space = Space::Level;
    } else if (pointer && event.space == Space::Pixels) {
      event.position = WholeShare(event.position / ScreenSize());
      event.space = Space::Screen;
    }
    myWorld.Input().Add(event);
    myEvents.push_back(event);
  }
  Frame();
  RunToOutcome(kMaxFlightFrames + kMaxSettleFrames + kOutcomeFrames);
  return true;
}

void LevelSession::Frame() { myWorld.Frames(1); }

int LevelSession::FrameCount() const { return platform::Time::frameCount; }

void LevelSession::Intro() { Settle(kIntroFrames); }

std::vector<int> LevelSession::PlayOn(const std::vector<Shot>& shots) {
  std::vector<int> kills;
  for (const Shot& shot : shots) {
    const Standing standing = CurrentStanding();
    if (standing.verdict != Standing::Verdict::Playing || standing.rocketsLeft <= 0) break;
    kills.push_back(Shoot(shot));
  }
  return kills;
}

int LevelSession::Shoot(const Shot& shot) {
  const std::vector<glm::vec2> enemies = EnemyCentres();
  const int killsBefore = CurrentStanding().kills;
  myBlasted = false;
  if (const Aim* aim = std::get_if<Aim>(&shot.form)) {
    Drag(*aim);
  } else {
    Draw(std::get<Stroke>(shot.form));
  }
  FollowRocket();
  Settle(kAftermathFrames);
  if (IsWinPending()) RunToOutcome(kOutcomeFrames);
  myLastMiss = kNoBlast;
  if (myBlasted) {
    for (glm::vec2 enemy : enemies) myLastMiss = std::min(myLastMiss, glm::distance(enemy, myLastBlast));
  }
  return CurrentStanding().kills - killsBefore;
}

void LevelSession::RunToOutcome(int maxFrames) {
  for (int frame = 0; frame < maxFrames; ++frame) {
    const State state = Outcome().state;
    if (state == State::Won || state == State::Lost) return;
    Frame();
  }
}

void LevelSession::Touch(const ScriptEvent& event) {
  myWorld.Input().Add(event);
  myEvents.push_back(event);
  Frame();
}

// A point of the drawing plane: the script places it on the screen in the frame it plays, where the hero reads it.
void LevelSession::Pointer(ScriptEvent::Kind kind, glm::vec2 at) {
  Touch({platform::Time::frameCount + 1, kind, at, "", Space::Level});
}

void LevelSession::Press(ScriptEvent::Kind kind, glm::vec2 share) {
  Touch({platform::Time::frameCount + 1, kind, WholeShare(share), "", Space::Screen});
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

// A drag changes the sling's velocity by its share of the screen times aimSpeed, frame by frame, and dragging left
// and down gives a faster, higher throw. Within the velocities the sling allows the sum is the same whatever the
// frames, so the drag goes straight from the press to where it lets go.
void LevelSession::Drag(const Aim& aim) {
  const SlingshotController* sling = Sling();
  if (!sling) return;
  const glm::vec2 change =
      SlingFactsOf(*sling).ClampVelocity(aim.velocity) - glm::vec2(sling->initialTrajectoryVelocity);
  const glm::vec2 reach(1.0f - 2.0f * kScreenMargin);
  glm::vec2 drag(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    if (sling->aimSpeed[axis] != 0.0f) drag[axis] = -change[axis] / sling->aimSpeed[axis];
  }
  drag = WholeShare(glm::clamp(drag, -reach, reach));
  const glm::vec2 press = PressPoint(drag);
  const float pixels = glm::length(drag * ScreenSize());
  const int steps = std::clamp(static_cast<int>(std::ceil(pixels / kDragStepLength)), 1, kMaxDragSteps);
  Press(Kind::PointerDown, press);
  for (int step = 1; step <= steps; ++step) {
    Press(Kind::PointerMove, press + drag * (static_cast<float>(step) / static_cast<float>(steps)));
  }
  Press(Kind::PointerUp, press + drag);
}

// Where a drag starts: with all of it on the screen, on no screen control (the sling ignores presses there), as
// near the middle of the screen as it may.
glm::vec2 LevelSession::PressPoint(glm::vec2 drag) const {
  const glm::vec2 low = glm::vec2(kScreenMargin) + glm::max(-drag, glm::vec2(0.0f));
  const glm::vec2 high = glm::max(low, glm::vec2(1.0f - kScreenMargin) - glm::max(drag, glm::vec2(0.0f)));
  const glm::vec2 middle = glm::clamp(glm::vec2(0.5f), low, high);
  platform::EventSystem* events = platform::EventSystem::Current();
  if (!events) return middle;
  std::vector<platform::Graphic*> hits;
  for (glm::vec2 press : NearestFirst(low, high, middle, ScreenSize())) {
    events->RaycastAll(WholeShare(press) * ScreenSize(), hits);
    if (hits.empty()) return WholeShare(press);
  }
  return middle;
}

// A shot counts its rocket from the release; a rocket leaves a quarter second later, a throwable at once.
void LevelSession::FollowRocket() {
  for (int frame = 0; frame < kMaxFlightFrames && !IsDecided(); ++frame) {
    if (!LevelManager::Instance || Outcome().rocketsInFlight == 0) return;
    Frame();
    if (const platform::Transform* flying = Flying()) {
      myLastBlast = glm::vec2(flying->Position());
      myBlasted = true;
    }
  }
}

const platform::Transform* LevelSession::Flying() const {
  if (const Player* hero = Hero(); hero && hero->launchedRocket) return &hero->launchedRocket->GetTransform();
  if (const SlingshotController* sling = Sling(); sling && sling->curFlying) return &sling->curFlying->GetTransform();
  return nullptr;
}

// A bonus level's runners never stand still, and nothing there waits for the level to settle: its timer runs on.
void LevelSession::Settle(int minFrames) {
  const bool bonus = Outcome().bonusLevel;
  int quiet = 0;
  for (int frame = 1; frame <= kMaxSettleFrames && !IsDecided(); ++frame) {
    Frame();
    quiet = AnythingMoving() ? 0 : quiet + 1;
    const bool ready = CanShoot() || IsWinPending() || CurrentStanding().rocketsLeft <= 0;
    if (frame >= minFrames && (quiet >= kQuietFrames || bonus) && ready) return;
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
  if (const Player* hero = Hero(); hero && hero->canShoot && !hero->dead) return true;
  const SlingshotController* sling = Sling();
  return sling && sling->launchingActive && sling->projectile && !sling->IsAiming();
}

bool LevelSession::IsDecided() const { return CurrentVerdict() != Standing::Verdict::Playing; }

bool LevelSession::IsWinPending() const { return Outcome().state == State::Cleared; }

Standing::Verdict LevelSession::CurrentVerdict() const {
  switch (Outcome().state) {
    case State::Won: return Standing::Verdict::Won;
    case State::Lost: return Standing::Verdict::Lost;
    default: return Standing::Verdict::Playing;
  }
}

Standing LevelSession::CurrentStanding() const {
  Standing standing;
  standing.verdict = CurrentVerdict();
  const LevelManager* level = LevelManager::Instance;
  if (!level) return standing;
  const LevelOutcome outcome = level->Outcome();
  standing.enemies = outcome.enemies;
  standing.alive = outcome.enemiesLeft;
  standing.kills = static_cast<int>(level->GetKilledEnemyIndecies().size());
  standing.runners = static_cast<int>(level->Runners().size());
  standing.progress = static_cast<float>(outcome.bonusLevel ? standing.kills : standing.enemies - standing.alive);
  for (const platform::Ref<KillableCharacter>& enemy : level->AliveEnemies()) {
    const Boss* boss = dynamic_cast<const Boss*>(enemy.Get());
    if (!boss || boss->maxHealth <= 0) continue;
    standing.bosses.push_back({boss->curHealth, boss->maxHealth});
    standing.progress += static_cast<float>(boss->maxHealth - boss->curHealth) / static_cast<float>(boss->maxHealth);
  }
  standing.rocketsLeft = outcome.bonusLevel ? Standing::kUnlimited : outcome.RocketsLeft();
  return standing;
}

SlingshotController* LevelSession::Sling() {
  return LevelManager::Instance ? LevelManager::Instance->Sling() : nullptr;
}

glm::vec2 LevelSession::StartPoint() const {
  const Player* hero = Hero();
  if (!hero) return glm::vec2(0.0f);
  return glm::vec2(hero->safeZoneCenter ? hero->safeZoneCenter->Position() : hero->GetTransform().Position());
}

LevelFacts LevelSession::Facts() const {
  LevelFacts facts;
  facts.scene = platform::Engine::Instance().Scenes().GetActiveScene().Name();
  facts.buildIndex = platform::Engine::Instance().Scenes().GetActiveScene().BuildIndex();
  facts.frame = FrameCount();
  facts.standing = CurrentStanding();
  const LevelManager* level = LevelManager::Instance;
  if (!level) return facts;
  const LevelOutcome outcome = level->Outcome();
  facts.rockets = outcome.bonusLevel ? Standing::kUnlimited : outcome.rockets;
  facts.bonusLevel = outcome.bonusLevel;
  facts.timeLeft = outcome.bonusTimeLeft;
  facts.hero = Hero() != nullptr;
  facts.heroDied = level->IsPlayerDead();
  if (const SlingshotController* sling = Sling()) facts.sling = SlingFactsOf(*sling);
  facts.start = StartPoint();
  if (const platform::Camera* camera = platform::Camera::Main()) {
    // The hero projects the pointer onto the drawing plane at the camera's distance from it.
    const float depth = -camera->GetTransform().Position().z;
    facts.viewMin = glm::vec2(camera->ScreenToWorldPoint({0.0f, 0.0f, depth}));
    facts.viewMax = glm::vec2(camera->ScreenToWorldPoint(
        {static_cast<float>(platform::Screen::width), static_cast<float>(platform::Screen::height), depth}));
  }
  // The level camera frames its bounds whole at every screen shape: a stroke within them is on any screen.
  if (const Cam* cam = platform::FindObjectOfType<Cam>(); cam && cam->initialBounds) {
    const platform::Aabb bounds = cam->initialBounds->Bounds();
    facts.viewMin = glm::max(facts.viewMin, glm::vec2(bounds.min));
    facts.viewMax = glm::min(facts.viewMax, glm::vec2(bounds.max));
  }
  facts.targets = Targets();
  return facts;
}

std::vector<Target> LevelSession::Targets() const {
  std::vector<Target> targets;
  const LevelManager* level = LevelManager::Instance;
  if (!level) return targets;
  for (const platform::Ref<KillableCharacter>& enemy : level->AliveEnemies()) {
    if (!enemy) continue;
    Box box;
    AddOwnColliders(enemy->GetObject(), box);
    AddTarget(targets, dynamic_cast<const Boss*>(enemy.Get()) ? Target::Kind::Boss : Target::Kind::Enemy,
              enemy->GetObject(), box);
  }
  for (const platform::Ref<platform::Object>& runner : level->Runners()) {
    const KillableCharacter* character = runner ? runner->GetComponent<KillableCharacter>() : nullptr;
    if (!character || character->dead || !WithinLevel(*level, runner->GetTransform().Position())) continue;
    Box box;
    AddOwnColliders(*runner, box);
    AddTarget(targets, Target::Kind::Enemy, *runner, box);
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
  return LevelProof::Save(file, myEvents, error);
}

}  // namespace solver
