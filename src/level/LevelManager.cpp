/*
 * Keeps the score of one level and decides how it ends. Start subscribes to the hero and the
 * sling, lists the enemies and the debris, and opens launching. After that, reports drive the
 * state: launches and explosions move the rocket counters, deaths shrink the list of living
 * enemies, and Decide stores each change of outcome and tells the listeners. When the last rocket
 * has come down with the level still in play, Update watches the debris until it rests and then
 * loses the level. A bonus level instead runs on a timer that sends out runners and ends as
 * cleared.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "characters/Boss.h"
#include "characters/Enemy.h"
#include "characters/KillableCharacter.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "player/Player.h"
#include "slingshot/SlingshotController.h"

PLATFORM_REGISTER(LevelManager)

namespace {

// Debris slower than about 2.24 units per second counts as resting.
constexpr float kMovingSquaredSpeed = 5.0f;

// Compares by identity and returns the position, or -1 when the item is not in the list. EnemyDied
// relies on the -1: a bonus runner is in neither list, so nothing is erased for it.
template <class T>
int IndexOf(const std::vector<platform::Ref<T>>& list, const T* item) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].RawTarget() == item) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void LevelManager::Bounds::Describe(platform::RecordBuilder<Bounds>& r) {
  r.Field("center", &Bounds::center).Field("extents", &Bounds::extents);
}

// The extents are half sizes and the faces belong to the box: with center x 0 and extents x 10, a
// point at x = 10 is inside and one at 10.1 is outside.
bool LevelManager::Bounds::Contains(const glm::vec3& point) const {
  const glm::vec3 offset = glm::abs(point - center);
  return offset.x <= extents.x && offset.y <= extents.y && offset.z <= extents.z;
}

void LevelManager::Describe(platform::TypeBuilder<LevelManager>& t) {
  t.Field("mainRigids", &LevelManager::mainRigids)
      .Field("mainRigidsFolders", &LevelManager::mainRigidsFolders)
      .Field("rocketsCount", &LevelManager::rocketsCount, {0, 100})
      .Field("levelBounds", &LevelManager::levelBounds)
      .Field("rocketExpStrength", &LevelManager::rocketExpStrength, {0, 1e5})
      .Field("rocketExpRange", &LevelManager::rocketExpRange, {0, 1000})
      .Field("isBonusLevel", &LevelManager::isBonusLevel)
      .Field("bonusLevelTime", &LevelManager::bonusLevelTime, {1, 3600})
      .Field("spawnPoints", &LevelManager::spawnPoints)
      .Field("runnerEnemies", &LevelManager::runnerEnemies)
      .Field("enemySpawnInterval", &LevelManager::enemySpawnInterval, {0.1, 3600})
      .Field("bonusLevelUIScreen", &LevelManager::bonusLevelUIScreen)
      .Field("bonusLevelTimerTXT", &LevelManager::bonusLevelTimerTXT)
      .Field("escapedRunnersTXT", &LevelManager::escapedRunnersTXT)
      .Field("runnerReachDistance", &LevelManager::runnerReachDistance, {0, 100})
      .Field("awakeCheckIntervals", &LevelManager::awakeCheckIntervals, {0.01, 60})
      .Field("maximumAwakeCheckDuration", &LevelManager::maximumAwakeCheckDuration, {0, 3600})
      .Field("levelTitleTXT", &LevelManager::levelTitleTXT)
      .Field("rocketAmmo", &LevelManager::rocketAmmo)
      .Field("slingAmmoSprite", &LevelManager::slingAmmoSprite)
      .Field("lineGuide", &LevelManager::lineGuide)
      .NamedEvent("OnEnemyDeath", &LevelManager::OnEnemyDeath)
      .NamedEvent("OnKillStreak", &LevelManager::OnKillStreak)
      .NamedEvent("OnPlayerDeath", &LevelManager::OnPlayerDeath)
      .NamedEvent("OnPlayerRevive", &LevelManager::OnPlayerRevive)
      .NamedEvent("OnPlayerRocketLaunched", &LevelManager::OnPlayerRocketLaunched)
      .NamedEvent("OnDrawingInitiated", &LevelManager::OnDrawingInitiated)
      .NamedEvent("OnOutcomeChanged", &LevelManager::OnOutcomeChanged);
}

// The manager that woke last holds Instance, which is why OnDestroy clears it only when it still
// points to this one.
void LevelManager::Awake() { Instance = this; }

void LevelManager::OnDestroy() {
  // Characters of the next scene must not reach a controller that went with its scene.
  if (Instance == this) Instance = nullptr;
}

// The order matters. FindPlayer accepts a missing hero only once a sling is known,
// ActivateLaunching passes the call on to whichever of the two was found, and ShowAmmunition needs
// the sling to choose the icons' picture.
void LevelManager::Start() {
  FindSlingshot();
  FindPlayer();
  GatherRoster();
  ActivateLaunching();
  ShowLevelTitle();
  GatherDebris();
  ShowAmmunition();
  if (isBonusLevel) StartBonusLevel();
}

// A slingshot level's shots come from its sling; its throwables count as the level's rockets.
void LevelManager::FindSlingshot() {
  std::vector<SlingshotController*> slings;
  platform::FindObjectsOfType(slings);
  if (slings.empty()) return;
  if (slings.size() > 1) {
    platform::Log::Error("LevelManager in scene '" + SceneName() + "': " + std::to_string(slings.size()) +
                         " slingshots; only the first one's shots are counted");
  }
  slingshot = slings.front();
  // The sling and the hero report to the same handlers, so one pair of counters covers the shots
  // of both.
  slingshot->OnThrowableLaunched.Add(this, &LevelManager::OnRocketLaunched);
  slingshot->OnThrowableExploded.Add(this, &LevelManager::OnRocketExploded);
  slingshot->OnAimStarted.Add(this, &LevelManager::OnPlayerDrawingInitiated);
}

// A slingshot level may do without a player character.
void LevelManager::FindPlayer() {
  platform::Object* tagged = platform::FindWithTag("Player");
  if (!tagged && slingshot) return;
  if (!tagged) {
    platform::Log::Error("LevelManager in scene '" + SceneName() +
                         "': no object tagged \"Player\"; the level runs without a player character");
    return;
  }
  // On the early returns player stays null, so code that uses it later has to test it first.
  player = tagged->GetComponent<Player>();
  if (!player) {
    platform::Log::Error("LevelManager in scene '" + SceneName() + "': the object '" + tagged->Name() +
                         "' tagged \"Player\" has no Player component; the level runs without a player character");
    return;
  }
  player->OnRocketLaunched.Add(this, &LevelManager::OnRocketLaunched);
  player->OnRocketExploded.Add(this, &LevelManager::OnRocketExploded);
  player->OnDrawingInitiated.Add(this, &LevelManager::OnPlayerDrawingInitiated);
  player->SetRocketOverrideProperties(rocketExpStrength, rocketExpRange);
}

// A character's place in allEnemies is its index in killedEnemyIndecies and in
// KillEnemiesByIndieces, so this order must stay the same between runs. With three enemies and one
// boss, the boss is index 3. Only aliveEnemies shrinks as they die.
void LevelManager::GatherRoster() {
  std::vector<Enemy*> enemies;
  platform::FindObjectsOfType(enemies);
  for (Enemy* enemy : enemies) allEnemies.emplace_back(enemy);
  // Bosses after every standing enemy.
  std::vector<Boss*> bosses;
  platform::FindObjectsOfType(bosses);
  for (Boss* boss : bosses) allEnemies.emplace_back(boss);
  aliveEnemies = allEnemies;
}

void LevelManager::ShowLevelTitle() {
  if (!levelTitleTXT || !GameManager::Instance) return;
  levelTitleTXT->SetText("LEVEL " + std::to_string(GameManager::Instance->CurLevelNumber()));
}

// Fills the list that the debris watch tests and later freezes. Only direct children of a folder
// are looked at, so a body deeper down is not watched. A body found both ways is listed twice,
// which merely repeats its test.
void LevelManager::GatherDebris() {
  for (const platform::Ref<platform::Destructible>& structure : mainRigids) {
    if (!structure) continue;
    for (const platform::Ref<platform::RigidBody>& fragment : structure->Fragments()) {
      if (fragment) levelFragments.push_back(fragment);
    }
  }
  for (const platform::Ref<platform::Transform>& folder : mainRigidsFolders) {
    if (!folder) continue;
    for (int i = 0; i < folder->ChildCount(); ++i) {
      if (auto* body = folder->GetChild(i).GetObject().GetComponent<platform::RigidBody>()) {
        levelFragments.emplace_back(body);
      }
    }
  }
}

void LevelManager::ShowAmmunition() {
  if (rocketsCount > static_cast<int>(rocketAmmo.size())) {
    platform::Log::Error("LevelManager in scene '" + SceneName() + "': rocketAmmo has " +
                         std::to_string(rocketAmmo.size()) + " icons for " + std::to_string(rocketsCount) +
                         " rockets; the rockets without an icon are not shown");
  }
  UseAmmunitionIcons();
}

// The first rocketsCount icons are in use, each in its shown slot; an extra rocket may bring one more in.
void LevelManager::UseAmmunitionIcons() {
  // A negative count is raised to 0 before the cast, which would otherwise make it huge. Three
  // rockets with five icons use 3, six rockets use all 5.
  const size_t icons = std::min(static_cast<size_t>(std::max(rocketsCount, 0)), rocketAmmo.size());
  // Starts where the last call stopped, so a call after an extra rocket adds only the new icon.
  while (usedRocketAmmo.size() < icons) {
    const platform::Ref<platform::UIElement>& icon = rocketAmmo[usedRocketAmmo.size()];
    // An empty entry is stored as well: it keeps icon i in step with rocket i, and without it the
    // loop would not advance.
    usedRocketAmmo.push_back(icon);
    if (!icon) continue;
    if (platform::Image* image = slingshot ? icon->GetComponent<platform::Image>() : nullptr) {
      image->sprite = slingAmmoSprite;
    }
    if (platform::Object* slot = icon->GetObject().Parent()) slot->SetActive(true);
  }
}

// Icon i is shown while more than i rockets are left: launches put them out from the last to the first.
void LevelManager::ShowRocketsLeft() {
  // With 5 rockets and 2 launched, 3 are left: icons 0 to 2 show, 3 and 4 hide. A bonus level may
  // launch more than rocketsCount; the negative result then hides them all, which needs the signed
  // comparison below.
  const int left = rocketsCount - curRocketsLaunched;
  for (size_t i = 0; i < usedRocketAmmo.size(); ++i) {
    platform::UIElement* icon = usedRocketAmmo[i].Get();
    if (!icon) continue;
    const bool shown = static_cast<int>(i) < left;
    if (shown && !icon->IsVisible()) icon->Show(true);
    if (!shown && icon->IsVisible()) icon->Hide(true);
  }
}

void LevelManager::StartBonusLevel() {
  curBonusLevelTimer = bonusLevelTime;
  // Due at once: the first runners come in the first update whose time is later than this.
  nextEnemySpawnTime = platform::Time::time;
  ShowBonusTimer(static_cast<int>(curBonusLevelTimer));
  if (bonusLevelUIScreen) bonusLevelUIScreen->SetActive(true);
  if (!spawnPoints.empty() && runnerEnemies.empty()) {
    platform::Log::Error("LevelManager in scene '" + SceneName() +
                         "': a bonus level with spawn points has no runnerEnemies; no runner will appear");
  }
  if (!player) return;
  player->ChangeInvincibilityState(true);
  if (auto* body = player->GetComponent<platform::RigidBody>()) body->SetKinematic(true);
}

void LevelManager::ShowBonusTimer(int seconds) {
  lastDisplayedBonusTimer = seconds;
  if (bonusLevelTimerTXT) bonusLevelTimerTXT->SetText(std::to_string(seconds));
}

// Both counters are raised before the listeners run, so an Outcome read from there includes this
// rocket. Kills since the last explosion, for example by falling debris, are dropped here so that
// they don't swell this rocket's streak. With rocketsCount 3, the third launch closes launching; a
// bonus level has no such limit.
void LevelManager::OnRocketLaunched() {
  ++curRocketsLaunched;
  ++curRocketsInFlight;
  curBlastKills = 0;
  ShowRocketsLeft();
  if (!isBonusLevel && curRocketsLaunched >= rocketsCount) {
    if (player) player->SetAsOutOfAmmo();
    DeactivateLaunching();
  }
  OnPlayerRocketLaunched.Invoke();
}

void LevelManager::OnRocketExploded(HitType) {
  curRocketsInFlight = std::max(curRocketsInFlight - 1, 0);
  // The kill count is taken and cleared in one step, before listeners run, so the same kills can't
  // be reported by the next explosion. A negative kind means too few or otherwise no streak.
  if (const int killed = std::exchange(curBlastKills, 0); KillStreak::Kind(killed) >= 0) {
    OnKillStreak.Invoke(killed);
  }
  // Once the level is decided, for example by this very blast, a late explosion must neither
  // reopen launching nor start the watch.
  if (!IsPlaying()) return;
  if (!isBonusLevel && curRocketsLaunched >= rocketsCount) {
    // A rocket still in the air may yet win the level: the watch waits for the last one to come down.
    if (curRocketsInFlight == 0) StartDebrisWatch();
  } else {
    ActivateLaunching();
  }
}

// Sets two times: the next look at the debris and the latest end of the waiting. Started at 20
// with an interval of 0.5 and a maximum of 10, it first looks after 20.5 and gives up after 30.
void LevelManager::StartDebrisWatch() {
  loseAfterFragmentsSleep = true;
  nextAwakeFragmentsCheckTime = platform::Time::time + awakeCheckIntervals;
  maxAwakeFragmentsCheckTime = platform::Time::time + maximumAwakeCheckDuration;
}

// A snapshot of the counters. The enemy totals cover the roster from Start and leave out spawned
// runners, so in a bonus level kills can exceed enemies.
LevelOutcome LevelManager::Outcome() const {
  LevelOutcome outcome;
  outcome.state = curState;
  outcome.loss = curLoss;
  outcome.heroDeath = curHeroDeath;
  outcome.rockets = rocketsCount;
  outcome.rocketsLaunched = curRocketsLaunched;
  outcome.rocketsInFlight = curRocketsInFlight;
  outcome.kills = curKills;
  outcome.enemies = static_cast<int>(allEnemies.size());
  outcome.enemiesLeft = static_cast<int>(aliveEnemies.size());
  outcome.escapes = curEscapedRunners;
  outcome.bonusLevel = isBonusLevel;
  outcome.bonusTimeLeft = isBonusLevel ? std::max(curBonusLevelTimer, 0.0f) : 0.0f;
  return outcome;
}

// Repeating the current state and loss raises no event. Both values are stored first, so listeners
// that read Outcome see a matching pair.
void LevelManager::Decide(LevelOutcome::State state, LevelOutcome::Loss loss) {
  if (state == curState && loss == curLoss) return;
  curState = state;
  curLoss = loss;
  OnOutcomeChanged.Invoke();
}

void LevelManager::OnPlayerDrawingInitiated() { OnDrawingInitiated.Invoke(); }

void LevelManager::EnemyDied(KillableCharacter* enemy) {
  if (const int alive = IndexOf(aliveEnemies, enemy); alive >= 0) {
    aliveEnemies.erase(aliveEnemies.begin() + alive);
  }
  // For a runner outside the roster this stores -1, which KillEnemiesByIndieces skips.
  killedEnemyIndecies.push_back(IndexOf(allEnemies, enemy));
  ++curBlastKills;
  // A level lost for want of rockets is still won by a late kill (a body still falling); a dead hero's is not.
  const bool counts = IsPlaying() || curLoss == LevelOutcome::Loss::OutOfRockets;
  if (counts) ++curKills;
  if (isBonusLevel || AnyEnemyAlive()) {
    OnEnemyDeath.Invoke(false);
  } else {
    // The last enemy is gone, so the debris watch must stop: left running, it would report a death
    // on a level already cleared. After the hero's death the event still goes out with true, but
    // the outcome stays lost.
    DeactivateLaunching();
    loseAfterFragmentsSleep = false;
    if (counts) Decide(LevelOutcome::State::Cleared);
    OnEnemyDeath.Invoke(true);
  }
  HideLineGuide();
}

// A fake death is the loss for want of rockets, sent by LoseAfterDebrisSettled; a real one means
// that the hero was killed. In a bonus level either one just ends the round as cleared.
void LevelManager::PlayerDied(bool fakeDeath) {
  // Without this, a death after the end of a bonus level would end it a second time.
  if (isBonusLevel && !IsPlaying()) return;
  if (!fakeDeath && !isBonusLevel) playerIsDead = true;
  DeactivateLaunching();
  loseAfterFragmentsSleep = false;
  HideLineGuide();
  if (isBonusLevel) {
    EndBonusLevel();
    return;
  }
  // A hero killed before the win screen loses a cleared level too; running out of rockets loses only one in play.
  if (!fakeDeath && curState != LevelOutcome::State::Won) {
    // Stored before Decide, whose listeners may read the cause. A hero killed after the rockets
    // ran out turns that loss into HeroDied, and late kills stop counting.
    curHeroDeath = HeroDeathCause();
    Decide(LevelOutcome::State::Lost, LevelOutcome::Loss::HeroDied);
  } else if (fakeDeath && IsPlaying()) {
    Decide(LevelOutcome::State::Lost, LevelOutcome::Loss::OutOfRockets);
  }
  OnPlayerDeath.Invoke();
}

void LevelManager::Update() {
  if (isBonusLevel && !playerIsDead) UpdateBonusTimer();
  // Asks again whether the level is in play, because the timer call above may just have ended it.
  if (isBonusLevel && IsPlaying()) UpdateEscapes();
  if (loseAfterFragmentsSleep) UpdateDebrisWatch();
}

void LevelManager::UpdateBonusTimer() {
  // EndBonusLevel leaves the timer at 0, so this return also stops the spawning and keeps the end
  // from coming twice.
  if (curBonusLevelTimer <= 0.0f) {
    curBonusLevelTimer = 0.0f;
    return;
  }
  const float now = platform::Time::time;
  if (now > nextEnemySpawnTime) {
    SpawnRunners();
    nextEnemySpawnTime = now + enemySpawnInterval.GetRandomValue();
  }
  curBonusLevelTimer -= platform::Time::deltaTime;
  // The fraction is cut off, so 29.98 shows as 29 and the last second shows 0. The text is
  // rewritten only when the whole number changes.
  if (const int seconds = static_cast<int>(curBonusLevelTimer); seconds != lastDisplayedBonusTimer) {
    ShowBonusTimer(seconds);
  }
  if (curBonusLevelTimer <= 0.0f) EndBonusLevel();
}

// A bonus level ends once, as won: by its timer, or by a death reported there. Launching closes for good, and
// its timer makes way for the win screen.
void LevelManager::EndBonusLevel() {
  curBonusLevelTimer = 0.0f;
  DeactivateLaunching();
  if (bonusLevelUIScreen) bonusLevelUIScreen->SetActive(false);
  Decide(LevelOutcome::State::Cleared);
  OnEnemyDeath.Invoke(true);
}

// Sends one runner from each usable spawn point, each picked at random on its own. A missing point
// or prototype skips that point only.
void LevelManager::SpawnRunners() {
  if (runnerEnemies.empty()) return;
  for (const platform::Ref<platform::Transform>& point : spawnPoints) {
    if (!point) continue;
    const int pick = platform::Random::Range(0, static_cast<int>(runnerEnemies.size()));
    const platform::Object* prototype = runnerEnemies[static_cast<size_t>(pick)].Prototype();
    if (!prototype) continue;
    spawnedEnemies.emplace_back(platform::Instantiate(*prototype, point->Position(), point->Rotation()));
  }
}

// A runner that reaches the hero or leaves the level's bounds has escaped: it goes without a kill, and the
// screen counts it, so the runners must be stopped before they get there.
void LevelManager::UpdateEscapes() {
  for (const platform::Ref<platform::Object>& spawned : spawnedEnemies) {
    platform::Object* runner = spawned.Get();
    if (!runner) continue;
    const KillableCharacter* character = runner->GetComponent<KillableCharacter>();
    // A dead runner already counted as a kill, so its body leaving the bounds is no escape.
    if ((character && character->dead) || !HasEscaped(runner->GetTransform().Position())) continue;
    platform::Destroy(runner);
    ++curEscapedRunners;
    if (escapedRunnersTXT) escapedRunnersTXT->SetText(std::to_string(curEscapedRunners) + " ESCAPED");
  }
}

// Only the distance along x counts, so a runner passing high above the hero has reached it too.
// With a reach of 1.5 and the hero at x = -4, a runner at -2.6 has escaped and one at -2 has not.
// The sling stands in where there is no hero.
bool LevelManager::HasEscaped(const glm::vec3& runnerPosition) const {
  if (!levelBounds.Contains(runnerPosition)) return true;
  const platform::Component* hero = player ? static_cast<const platform::Component*>(player.Get()) : slingshot.Get();
  return hero && std::abs(runnerPosition.x - hero->GetTransform().Position().x) < runnerReachDistance;
}

void LevelManager::UpdateDebrisWatch() {
  const float now = platform::Time::time;
  // Tested before the regular look, so debris that keeps rolling can't hold up the loss beyond the
  // maximum.
  if (now > maxAwakeFragmentsCheckTime) {
    platform::Log::Info("Reached maximum sleep check time.");
    LoseAfterDebrisSettled();
  } else if (now > nextAwakeFragmentsCheckTime) {
    nextAwakeFragmentsCheckTime = now + awakeCheckIntervals;
    if (!AnyDebrisMoving()) LoseAfterDebrisSettled();
  }
}

bool LevelManager::AnyDebrisMoving() const {
  for (const platform::Ref<platform::RigidBody>& body : levelFragments) {
    if (!body) continue;
    const glm::vec3 velocity = body->Velocity();
    // Compares squares to spare the root: a velocity of (2, 1, 0) gives exactly 5 and rests, (2,
    // 2, 0) gives 8 and moves. Pieces outside the bounds are ignored, or one falling without end
    // would keep the level waiting. With no debris at all, the first look ends the watch.
    if (glm::dot(velocity, velocity) > kMovingSquaredSpeed && levelBounds.Contains(body->GetTransform().Position())) {
      return true;
    }
  }
  return false;
}

// The loss is reported first and the debris made kinematic after it, so listeners of OnPlayerDeath
// run while the pieces are still free.
void LevelManager::LoseAfterDebrisSettled() {
  loseAfterFragmentsSleep = false;
  PlayerDied(true);
  for (const platform::Ref<platform::RigidBody>& body : levelFragments) {
    if (body) body->SetKinematic(true);
  }
}

void LevelManager::MakePlayerInvincible() {
  if (player) player->ChangeInvincibilityState(true);
  // This is the step from Cleared to Won, after which a hero's death no longer costs the level. In
  // any other state only the invincibility changes.
  if (curState == LevelOutcome::State::Cleared) Decide(LevelOutcome::State::Won);
}

void LevelManager::TerminateLevel() {}

void LevelManager::ShowShootingZoneHighlighter(bool withGuide) {
  if (player) player->ShowShootingZoneHighlighter(withGuide);
  if (withGuide && lineGuide) lineGuide->SetActive(true);
}

// The count must rise before the icons are updated. With 3 of 3 launched it becomes 4, one rocket
// is left, and icon 0 shows again while slot 3 is added with its icon hidden. Only a loss for want
// of rockets goes back to playing; a killed hero's loss stays. The outcome changes before
// OnPlayerRevive, so its listeners find the level in play.
void LevelManager::GetExtraRocket() {
  ++rocketsCount;
  UseAmmunitionIcons();
  ShowRocketsLeft();
  playerIsDead = false;
  if (player) player->UndoOutOfAmmo();
  if (slingshot) slingshot->ActivateLaunching();
  if (curLoss == LevelOutcome::Loss::OutOfRockets) Decide(LevelOutcome::State::Playing);
  OnPlayerRevive.Invoke();
}

// Takes indices into allEnemies, as EnemyDied records them; those out of range and members that
// are gone are skipped.
void LevelManager::KillEnemiesByIndieces(const std::vector<int>& enemyIndecies) {
  for (int index : enemyIndecies) {
    if (index < 0 || index >= static_cast<int>(allEnemies.size())) continue;
    if (KillableCharacter* member = allEnemies[static_cast<size_t>(index)].Get()) member->Die();
  }
}

void LevelManager::ActivateLaunching() {
  if (player) player->ActivateRocketLaunching();
  if (slingshot) slingshot->ActivateLaunching();
}

void LevelManager::DeactivateLaunching() {
  if (player) player->DeactivateRocketLaunching();
  if (slingshot) slingshot->DeactivateLaunching();
}

void LevelManager::HideLineGuide() {
  if (lineGuide && lineGuide->ActiveSelf()) lineGuide->SetActive(false);
}

// Any cause other than a blast is reported as debris, and a level without a hero gives None.
LevelOutcome::HeroDeath LevelManager::HeroDeathCause() const {
  if (!player) return LevelOutcome::HeroDeath::None;
  const bool blast = player->deathCause == KillableCharacter::DeathCause::Blast;
  return blast ? LevelOutcome::HeroDeath::HitByOwnRocket : LevelOutcome::HeroDeath::HitByDebris;
}

std::string LevelManager::SceneName() const {
  const platform::Scene* scene = GetObject().GetScene();
  return scene ? scene->Name() : std::string("(no scene)");
}
