#pragma once
// The controller of one level scene: the enemy roster, the rockets (or a sling's throwables) and their icons,
// launch control after each explosion, the debris watch after the last rocket, the bonus timer with its running
// enemies, and the level's events for the game manager and the characters. One per level scene; it takes the static slot when created.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "shared/GameTypes.h"
#include "level/LevelOutcome.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"
#include "utilities/FloatRange.h"

namespace platform {
class Destructible;
class Object;
class RigidBody;
class Text;
class Transform;
class UIElement;
}  // namespace platform

class KillableCharacter;
class Player;
class SlingshotController;

class LevelManager : public platform::Component {
  PLATFORM_TYPE(LevelManager)
 public:
  // An axis-aligned box; debris outside it no longer counts as moving.
  struct Bounds {
    static void Describe(platform::RecordBuilder<Bounds>& r);
    // Faces included.
    bool Contains(const glm::vec3& point) const;

    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
  };

  static void Describe(platform::TypeBuilder<LevelManager>& t);

  static inline LevelManager* Instance = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // A dying standing enemy, runner or boss reports here; a character outside the roster is recorded as -1.
  void EnemyDied(KillableCharacter* enemy);
  // fakeDeath: the rockets ran out and the debris settled; the player is not marked dead.
  void PlayerDied(bool fakeDeath);
  // Before the win screen: the hero can no longer die, and a cleared level is won for good.
  void MakePlayerInvincible();
  // Nothing of the level needs ending when the game manager leaves it.
  void TerminateLevel();
  void ShowShootingZoneHighlighter(bool withGuide);
  void GetExtraRocket();
  // Indexes outside the roster are skipped; each death reports back through EnemyDied.
  void KillEnemiesByIndieces(const std::vector<int>& enemyIndecies);
  const std::vector<int>& GetKilledEnemyIndecies() const { return killedEnemyIndecies; }
  bool IsPlayerDead() const { return playerIsDead; }
  bool AreAllEnemiesDead() const { return aliveEnemies.empty(); }

  // How the attempt stands; OnOutcomeChanged follows every change of its state.
  LevelOutcome Outcome() const;
  // The roster (standing enemies, then bosses), the members still alive, and the debris the watch looks at.
  const std::vector<platform::Ref<KillableCharacter>>& Roster() const { return allEnemies; }
  const std::vector<platform::Ref<platform::RigidBody>>& Debris() const { return levelFragments; }
  // After the last rocket: whether the level waits for its debris to settle before it is lost.
  bool IsWatchingDebris() const { return loseAfterFragmentsSleep; }
  // The roster members still alive, in roster order.
  const std::vector<platform::Ref<KillableCharacter>>& AliveEnemies() const { return aliveEnemies; }
  // The runners spawned so far; those gone (dead or escaped) test false.
  const std::vector<platform::Ref<platform::Object>>& Runners() const { return spawnedEnemies; }
  // Who shoots: the player character, or a sling level's sling (either may be absent).
  Player* Hero() const { return player.Get(); }
  SlingshotController* Sling() const { return slingshot.Get(); }

  // Set by the level's scene data.
  std::vector<platform::Ref<platform::Destructible>> mainRigids;
  std::vector<platform::Ref<platform::Transform>> mainRigidsFolders;
  int rocketsCount = 4;
  Bounds levelBounds;
  float rocketExpStrength = 0.0f;
  float rocketExpRange = 0.0f;
  bool isBonusLevel = false;
  float bonusLevelTime = 30.0f;
  std::vector<platform::Ref<platform::Transform>> spawnPoints;
  std::vector<platform::Template> runnerEnemies;
  TeskUtilities::FloatRange enemySpawnInterval{1.0f, 1.1f};
  platform::Ref<platform::Object> bonusLevelUIScreen;
  platform::Ref<platform::Text> bonusLevelTimerTXT;
  // How many runners got away; empty until the first one does.
  platform::Ref<platform::Text> escapedRunnersTXT;
  // A runner this close to the hero along x has got past him.
  float runnerReachDistance = 0.8f;
  float awakeCheckIntervals = 1.0f;
  float maximumAwakeCheckDuration = 6.0f;
  platform::Ref<platform::Text> levelTitleTXT;
  std::vector<platform::Ref<platform::UIElement>> rocketAmmo;
  // The icons' sprite in a level shot with a sling: its shots are stones.
  std::string slingAmmoSprite = "Stone";
  platform::Ref<platform::Object> lineGuide;

  // lastOne: the level is won with this call.
  BoolEvent OnEnemyDeath;
  // After an explosion that killed 2 to 6 enemies: how many.
  IntEvent OnKillStreak;
  platform::Event<> OnPlayerDeath;
  platform::Event<> OnPlayerRevive;
  platform::Event<> OnPlayerRocketLaunched;
  platform::Event<> OnDrawingInitiated;
  platform::Event<> OnOutcomeChanged;

 private:
  // Run-time state.
  platform::Ref<Player> player;
  platform::Ref<SlingshotController> slingshot;
  int curRocketsLaunched = 0;
  std::vector<platform::Ref<KillableCharacter>> allEnemies;
  std::vector<platform::Ref<KillableCharacter>> aliveEnemies;
  std::vector<int> killedEnemyIndecies;
  std::vector<platform::Ref<platform::RigidBody>> levelFragments;
  std::vector<platform::Ref<platform::UIElement>> usedRocketAmmo;
  bool loseAfterFragmentsSleep = false;
  float nextAwakeFragmentsCheckTime = 0.0f;
  float maxAwakeFragmentsCheckTime = 0.0f;
  bool playerIsDead = false;
  float curBonusLevelTimer = 0.0f;
  float nextEnemySpawnTime = 0.0f;
  std::vector<platform::Ref<platform::Object>> spawnedEnemies;
  int lastDisplayedBonusTimer = 0;
  int curEscapedRunners = 0;
  // Enemies killed since the latest launch or explosion: a blast's victims die before it is reported.
  int curBlastKills = 0;
  // Rockets released and not yet exploded.
  int curRocketsInFlight = 0;
  LevelOutcome::State curState = LevelOutcome::State::Playing;
  LevelOutcome::Loss curLoss = LevelOutcome::Loss::None;
  LevelOutcome::HeroDeath curHeroDeath = LevelOutcome::HeroDeath::None;
  int curKills = 0;

  void OnRocketLaunched();
  void OnRocketExploded(HitType hitType);
  void OnPlayerDrawingInitiated();

  void FindSlingshot();
  void FindPlayer();
  void GatherRoster();
  void ShowLevelTitle();
  void GatherDebris();
  void ShowAmmunition();
  void UseAmmunitionIcons();
  void ShowRocketsLeft();
  void StartDebrisWatch();
  void StartBonusLevel();
  void ShowBonusTimer(int seconds);
  void UpdateBonusTimer();
  void EndBonusLevel();
  void SpawnRunners();
  void UpdateEscapes();
  bool HasEscaped(const glm::vec3& runnerPosition) const;
  void UpdateDebrisWatch();
  bool AnyDebrisMoving() const;
  void LoseAfterDebrisSettled();
  void ActivateLaunching();
  void DeactivateLaunching();
  void HideLineGuide();
  // Asked of the dying hero while he dies.
  LevelOutcome::HeroDeath HeroDeathCause() const;
  bool AnyEnemyAlive() const { return !aliveEnemies.empty(); }
  bool IsPlaying() const { return curState == LevelOutcome::State::Playing; }
  // The one place the state changes; listeners hear of each change once.
  void Decide(LevelOutcome::State state, LevelOutcome::Loss loss = LevelOutcome::Loss::None);
  std::string SceneName() const;
};
