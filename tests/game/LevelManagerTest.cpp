/*
 * Checks how a level's manager reacts to launches, explosions, kills and deaths: what it reports,
 * when it declares a win or a loss, and what it switches off afterwards. The fixture loads a JSON
 * scene into a small test world with physics, raises the player's events by hand and steps frames,
 * while listeners record what the level raises. Order matters: a load leaves the level awake but
 * not started, so edits go between the load and the first frame, and the roster is read after that
 * frame. The bonus fixture adds a timer and spawned runners to the same scene. The closing test
 * boots the shipped game instead, so that real strokes and collisions decide how the hero dies.
 */
#include "GameFixtures.h"
#include "level/LevelManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "characters/KillableCharacter.h"
#include "flow/GameManager.h"
#include "platform/core/Time.h"
#include "platform/data/Template.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "player/Player.h"
#include "support/TestWorld.h"

namespace level_tests {
namespace {

using nlohmann::json;


// Returns a reference into the scene, so writing through it changes what gets loaded. It relies on
// the manager being the first component of the "Level" node.
json& ManagerOf(json& scene) { return game_fixtures::Node(scene, "Level")["components"][0]; }

// Tests may load several levels in one world. Each load replaces the level pointer and clears the
// records, so expectations count from the latest load.
class LevelManagerTest : public ::testing::Test {
 protected:

  // The standard level after `edit`, loaded and awake (its first frame not yet run).
  template <class Edit>
  void Load(Edit edit) {
    json scene = game_fixtures::Json("level_standard");
    edit(scene);
    // Every load gets its own file name, "level1.json", then "level2.json", which lets the bad
    // data test look for the current scene's name in the log. A failed assertion here leaves this
    // function, not the calling test.
    ASSERT_TRUE(world.Load(scene, "level" + std::to_string(++loads) + ".json"));
    level = world.Find("Level")->GetComponent<LevelManager>();
    enemyDeaths.clear();
    playerDeaths = revives = launches = drawings = 0;
    // The listeners belong to the level just loaded and are added before its first frame, so
    // events raised while it starts are recorded too.
    level->OnEnemyDeath.Add([this](bool lastOne) { enemyDeaths.push_back(lastOne); });
    level->OnPlayerDeath.Add([this] { ++playerDeaths; });
    level->OnPlayerRevive.Add([this] { ++revives; });
    level->OnPlayerRocketLaunched.Add([this] { ++launches; });
    level->OnDrawingInitiated.Add([this] { ++drawings; });
  }
  void Load() {
    Load([](json&) {});
  }
  // Runs the one frame in which the level starts. A test that must change something before then
  // calls Load and steps the frame itself.
  void Start() {
    Load();
    world.Frames(1);
  }
  // Needs a scene whose Player object carries the component. The bad data test removes it in one
  // case and therefore looks it up as a pointer.
  Player& ThePlayer() { return *world.Find("Player")->GetComponent<Player>(); }
  KillableCharacter& Character(const std::string& path) {
    return *world.Find(path)->GetComponent<KillableCharacter>();
  }
  platform::UIElement& Icon(int i) {
    return *world.Find("Ammo/Slot" + std::to_string(i) + "/Icon")->GetComponent<platform::UIElement>();
  }
  platform::RigidBody& Brick(int i) {
    return *world.Find("Rubble/Brick" + std::to_string(i))->GetComponent<platform::RigidBody>();
  }
  // Raises the player's event without firing a rocket: nothing flies or hits the debris, and a
  // test decides exactly when each rocket leaves and explodes.
  void Launch() { ThePlayer().OnRocketLaunched.Invoke(); }
  void Explode() { ThePlayer().OnRocketExploded.Invoke(HitType::Normal); }
  // The count is read from the level, so an extra rocket granted before the call is included.
  void LaunchAll() {
    for (int i = 0; i < level->rocketsCount; ++i) Launch();
  }
  void ExplodeAll() {
    for (int i = 0; i < level->rocketsCount; ++i) Explode();
  }
  // Frames until the player's death is reported, at most `limit`; the game time at the report.
  float FramesUntilPlayerDeath(int limit) {
    // Returns at once if a death is already recorded. The time also comes back when the limit runs
    // out, so callers check playerDeaths as well.
    for (int i = 0; i < limit && playerDeaths == 0; ++i) world.Frames(1);
    return platform::Time::time;
  }

  // Must stay above the physics member, whose initializer builds a path from it; members are
  // initialized in the order they are declared.
  std::filesystem::path settingsDir = testing_support::MakeTempDir("level-physics");
  testing_support::TestWorld world;
  platform::PhysicsSystem& physics =
      world.Run({.only = {app::StandardSystem::Physics}, .physicsSettings = settingsDir / "physics.json"}).Physics();
  LevelManager* level = nullptr;
  // Load does not reset this with the other counters, because it keeps the file names distinct.
  int loads = 0;
  // One entry per reported enemy death, holding the event's flag: true marks the death that wins
  // the level, so both the number of reports and the place of the win can be checked.
  std::vector<bool> enemyDeaths;
  int playerDeaths = 0;
  int revives = 0;
  int launches = 0;
  int drawings = 0;
};

TEST_F(LevelManagerTest, StartTakesTheRosterOfStandingEnemiesThenBossesAndArmsThePlayer) {
  Start();
  EXPECT_EQ(ThePlayer().rocketOverrideStrength, 7.0f);
  EXPECT_EQ(ThePlayer().rocketOverrideRange, 3.0f);
  ASSERT_EQ(level->Outcome().enemies, 4u) << "the inactive enemy stays out";
  // Bosses follow the enemies whatever their place in the scene, so the boss has index 3 here. The
  // tests that kill {0, 1, 2, 3} rely on this to clear the whole roster.
  const char* expected[] = {"E0", "E1", "E2", "Boss"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(level->Roster()[i]->GetObject().Name(), expected[i]) << i;
  EXPECT_EQ(level->Outcome().enemiesLeft, 4u);
  EXPECT_EQ(LevelManager::Instance, level);
}

TEST_F(LevelManagerTest, SlotIsFreedWithTheLevelsScene) {
  Start();
  // Loads through the world rather than the fixture, so the level pointer still refers to the old
  // scene afterwards; the test looks at the static slot alone.
  ASSERT_TRUE(world.Load({{"objects", json::array()}}, "empty.json"));
  world.Frames(1);
  EXPECT_EQ(LevelManager::Instance, nullptr);
}

TEST_F(LevelManagerTest, TitleShowsTheGameManagersLevelNumber) {
  Load([](json& scene) {
    scene["objects"].push_back({{"name", "Game"}, {"components", {{{"type", "GameManager"}}}}});
  });
  ASSERT_NE(GameManager::Instance, nullptr);
  // Set between the load and the first frame, because the title is expected to carry the number
  // once that frame has run.
  GameManager::Instance->curLevelNumber = 7;
  world.Frames(1);
  EXPECT_EQ(world.Find("Title")->GetComponent<platform::Text>()->text, "LEVEL 7");
}

TEST_F(LevelManagerTest, LaunchesHideIconsFromTheLastAndTheLastRocketSwitchesLaunchingOff) {
  Start();
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(world.Find("Ammo/Slot" + std::to_string(i))->ActiveSelf()) << "slot " << i;
    EXPECT_TRUE(Icon(i).IsVisible());
  }
  EXPECT_TRUE(ThePlayer().canShoot);
  for (int launch = 1; launch <= 4; ++launch) {
    Launch();
    // Icons go out from the highest index down: after launch 1 icons 0 to 2 remain, after launch 3
    // just icon 0, after launch 4 none.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Icon(i).IsVisible(), i < 4 - launch) << "launch " << launch << " icon " << i;
    EXPECT_EQ(ThePlayer().outOfAmmo, launch == 4) << "launch " << launch;
    // The fourth explosion is held back until after the loop, so the state between the last launch
    // and its explosion can be checked first.
    if (launch < 4) {
      Explode();
      EXPECT_TRUE(ThePlayer().canShoot) << "launching goes on after explosion " << launch;
      EXPECT_FALSE(level->IsWatchingDebris());
    }
  }
  EXPECT_FALSE(ThePlayer().canShoot);
  EXPECT_EQ(launches, 4);
  Explode();
  EXPECT_TRUE(level->IsWatchingDebris()) << "enemies live when the last rocket explodes";
  EXPECT_FALSE(ThePlayer().canShoot);
}

TEST_F(LevelManagerTest, ExtraRocketShowsTheFirstIconAgainAndIsSpentByTheNextLaunch) {
  Start();
  LaunchAll();
  // All four rockets are spent, so the grant raises the total to 5 with one left to fire. That one
  // is shown by icon 0, not by a fifth icon.
  level->GetExtraRocket();
  EXPECT_EQ(level->rocketsCount, 5);
  EXPECT_TRUE(Icon(0).IsVisible());
  EXPECT_TRUE(ThePlayer().canShoot);
  EXPECT_FALSE(ThePlayer().outOfAmmo);
  EXPECT_EQ(revives, 1);
  Launch();
  EXPECT_FALSE(Icon(0).IsVisible());
  EXPECT_TRUE(ThePlayer().outOfAmmo);
  EXPECT_FALSE(ThePlayer().canShoot);

  // Granted while rockets are left (the "e" key), it shows in one more icon.
  Start();
  Launch();
  level->GetExtraRocket();
  EXPECT_TRUE(world.Find("Ammo/Slot4")->ActiveSelf());
  // One of four rockets is spent and one added, so four remain: icons 0 to 3 show. Slot 4 is
  // switched on for the fifth rocket, but its icon is hidden as already spent.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Icon(i).IsVisible(), i < 4) << "icon " << i;
}

TEST_F(LevelManagerTest, DebrisIsTheStructuresFragmentsThenTheFoldersBodies) {
  Start();
  std::vector<std::string> names;
  for (const auto& body : level->Debris()) names.push_back(body->GetObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Piece0", "Piece1", "Brick0", "Brick1"}));
}

TEST_F(LevelManagerTest, DebrisWatchLosesAtTheFirstQuietCheckOrAtItsLongestDuration) {
  // The cases sit on both sides of the quiet limit: speed 2 squares to 4 and still counts as
  // quiet, while 2.5 squares to 6.25 and keeps the watch going until its 6 second cutoff. Speed 40
  // is far above the limit but carries the brick out of the bounds before the first check at one
  // second.
  struct WatchCase {
    const char* what;
    glm::vec3 brickVelocity;  // Brick0; Brick1 rests
    float lossAfter;          // seconds after the explosion
    bool timedOut;
  };
  const WatchCase cases[] = {
      {"all debris resting", glm::vec3(0.0f), 1.0f, false},
      {"slow debris (squared speed 4)", glm::vec3(2.0f, 0, 0), 1.0f, false},
      {"moving debris inside the bounds", glm::vec3(0, 0, 2.5f), 6.0f, true},
      {"moving debris thrown out of the bounds", glm::vec3(0, 0, 40.0f), 1.0f, false},
  };
  for (const WatchCase& c : cases) {
    Start();
    // All cases share one log, so the timeout message of the third case would otherwise be found
    // in the fourth, which must not time out.
    world.Log().Clear();
    Brick(0).SetVelocity(c.brickVelocity);
    LaunchAll();
    ExplodeAll();
    const float exploded = platform::Time::time;
    // 600 frames are ten seconds, well beyond the longest watch of six, so reaching the limit
    // means that no loss was reported.
    const float lost = FramesUntilPlayerDeath(600);
    ASSERT_EQ(playerDeaths, 1) << c.what;
    EXPECT_GT(lost - exploded, c.lossAfter) << c.what;
    // The check falls on a frame boundary, so the loss may come slightly late; 0.05 seconds allows
    // about three frames.
    EXPECT_LT(lost - exploded, c.lossAfter + 0.05f) << c.what;
    EXPECT_EQ(world.Log().Contains("Reached maximum sleep check time."), c.timedOut) << c.what;
    EXPECT_FALSE(level->IsPlayerDead()) << "a loss by rockets is no death: " << c.what;
    EXPECT_FALSE(level->IsWatchingDebris());
    EXPECT_TRUE(Brick(0).IsKinematic() && Brick(1).IsKinematic()) << "the scene freezes: " << c.what;
    world.Frames(120);
    EXPECT_EQ(playerDeaths, 1) << "the loss is reported once: " << c.what;
  }
}

// The last rocket may still be flying when an earlier one explodes: it may yet win, so the watch waits for it.
TEST_F(LevelManagerTest, TheWatchStartsWhenTheLastRocketInTheAirHasExploded) {
  Start();
  LaunchAll();
  // Starts at 1 to leave one rocket unexploded: three explosions for four launches.
  for (int i = 1; i < level->rocketsCount; ++i) Explode();
  // Ten seconds exceed the longest watch, so a watch begun by one of the first three explosions
  // would have reported a loss by now.
  world.Frames(600);
  EXPECT_EQ(playerDeaths, 0) << "a rocket is still in the air";
  EXPECT_FALSE(level->IsWatchingDebris());
  Explode();
  const float exploded = platform::Time::time;
  const float lost = FramesUntilPlayerDeath(600);
  EXPECT_EQ(playerDeaths, 1);
  EXPECT_NEAR(lost - exploded, 1.0f, 0.05f);
}

TEST_F(LevelManagerTest, LastEnemyDyingDuringTheWatchWinsTheLevel) {
  Start();
  LaunchAll();
  ExplodeAll();
  // Half a second falls before the first quiet check at one second, so the watch is still running
  // when the kills arrive.
  world.Frames(30);
  level->KillEnemiesByIndieces({0, 1, 2, 3});
  EXPECT_EQ(enemyDeaths, (std::vector<bool>{false, false, false, true}));
  EXPECT_FALSE(level->IsWatchingDebris());
  EXPECT_TRUE(level->AreAllEnemiesDead());
  // Long enough for both the quiet check and the six second cutoff to have passed, had the watch
  // gone on after the win.
  world.Frames(600);
  EXPECT_EQ(playerDeaths, 0);
}

// The level alone decides how the attempt stands; each step below is what a character or the game manager does.
TEST_F(LevelManagerTest, TheOutcomeFollowsKillsDeathsRocketsAndTheWinScreen) {
  using State = LevelOutcome::State;
  using Loss = LevelOutcome::Loss;
  const auto killAll = [this] { level->KillEnemiesByIndieces({0, 1, 2, 3}); };
  const auto heroDies = [this] { level->PlayerDied(false); };
  const auto rocketsRunOut = [this] {
    LaunchAll();
    ExplodeAll();
    FramesUntilPlayerDeath(600);
  };
  const auto winScreen = [this] { level->MakePlayerInvincible(); };
  const auto extraRocket = [this] { level->GetExtraRocket(); };
  // The order of steps matters. A hero's death after the kills turns Cleared into Lost, two
  // changes, but kills after his death alter nothing, one change. Running out of rockets is a
  // softer loss: an extra rocket returns the level to Playing, and late kills still clear it.
  const struct {
    const char* what;
    std::vector<std::function<void()>> steps;
    State state;
    Loss loss;
    int changes;
  } cases[] = {
      {"every enemy killed", {killAll}, State::Cleared, Loss::None, 1},
      {"the win screen seals it", {killAll, winScreen, heroDies}, State::Won, Loss::None, 2},
      {"a hero killed before the win screen", {killAll, heroDies}, State::Lost, Loss::HeroDied, 2},
      {"a dead hero's late kills", {heroDies, killAll}, State::Lost, Loss::HeroDied, 1},
      {"out of rockets", {rocketsRunOut}, State::Lost, Loss::OutOfRockets, 1},
      {"an extra rocket plays on", {rocketsRunOut, extraRocket}, State::Playing, Loss::None, 2},
      {"late kills after the rockets ran out", {rocketsRunOut, killAll}, State::Cleared, Loss::None, 2},
  };
  for (const auto& c : cases) {
    Start();
    int changes = 0;
    // Added after the first frame, so the count covers the steps of the case and not the start of
    // the level.
    level->OnOutcomeChanged.Add([&changes] { ++changes; });
    for (const auto& step : c.steps) step();
    const LevelOutcome outcome = level->Outcome();
    EXPECT_EQ(outcome.state, c.state) << c.what;
    EXPECT_EQ(outcome.loss, c.loss) << c.what;
    EXPECT_EQ(changes, c.changes) << c.what;
  }
}

TEST_F(LevelManagerTest, KillingByRosterIndexSkipsIndexesOutsideTheRoster) {
  Load([](json& scene) {
    json& enemies = game_fixtures::Node(scene, "Enemies")["children"];
    // The added enemy makes the roster five long, so the two kills below leave three alive and
    // neither is reported as the last.
    enemies.push_back({{"name", "E3"}, {"components", {{{"type", "Enemy"}}}}});
  });
  world.Frames(1);
  ASSERT_EQ(level->Outcome().enemies, 5u);
  // Indexes 9 and -1 lie outside the five entries and leave no trace in the killed list, which
  // keeps the order of the request: 2 before 0.
  level->KillEnemiesByIndieces({2, 0, 9, -1});
  EXPECT_EQ(level->GetKilledEnemyIndecies(), (std::vector<int>{2, 0}));
  EXPECT_TRUE(Character("Enemies/E2").dead);
  EXPECT_TRUE(Character("Enemies/E0").dead);
  EXPECT_FALSE(Character("Enemies/E1").dead);
  EXPECT_EQ(level->Outcome().enemiesLeft, 3u);
  EXPECT_EQ(enemyDeaths, (std::vector<bool>{false, false}));
}

TEST_F(LevelManagerTest, DeathsAndDrawingRaiseTheLevelsEvents) {
  Start();
  // Switched on by hand so that the enemy's death has something visible to put away.
  world.Find("LineGuide")->SetActive(true);
  ThePlayer().OnDrawingInitiated.Invoke();
  EXPECT_EQ(drawings, 1);
  Character("Enemies/E1").Die();
  EXPECT_EQ(level->GetKilledEnemyIndecies(), std::vector<int>{1});
  EXPECT_FALSE(world.Find("LineGuide")->ActiveSelf()) << "an enemy death puts the line guide away";
  // The inactive enemy never entered the roster, so its death is recorded as -1 and reported, but
  // brings the win no closer.
  level->EnemyDied(&Character("Enemies/Asleep"));
  EXPECT_EQ(level->GetKilledEnemyIndecies(), (std::vector<int>{1, -1})) << "outside the roster";
  level->KillEnemiesByIndieces({0, 2, 3});
  // Five reports for a roster of four: E1, the sleeper, then indexes 0, 2 and 3. The flag turns
  // true when the last roster member dies, not at the fourth report.
  EXPECT_EQ(enemyDeaths, (std::vector<bool>{false, false, false, false, true}));
  EXPECT_FALSE(ThePlayer().canShoot) << "the won level stops launching";
  Explode();
  EXPECT_FALSE(ThePlayer().canShoot) << "nothing happens after the win";

  Start();
  ThePlayer().Die();
  EXPECT_TRUE(level->IsPlayerDead());
  EXPECT_EQ(playerDeaths, 1);
  EXPECT_EQ(revives, 0);
}

TEST_F(LevelManagerTest, EachExplosionReportsTheKillsOfItsBlastFromTwoUp) {
  Start();
  std::vector<int> streaks;
  level->OnKillStreak.Add([&streaks](int killed) { streaks.push_back(killed); });
  Launch();
  // A kill counts for a blast when it falls between the launch and the explosion, so the order of
  // these three calls is what is being tested.
  Character("Enemies/E0").Die();
  Explode();
  EXPECT_TRUE(streaks.empty()) << "one kill is no streak";
  Launch();
  Character("Enemies/E1").Die();
  Character("Enemies/E2").Die();
  Explode();
  EXPECT_EQ(streaks, std::vector<int>{2});
  Explode();
  EXPECT_EQ(streaks, std::vector<int>{2}) << "a blast's kills are reported once";

  Start();
  streaks.clear();
  // The new level has no listener for streaks; the fixture does not record them, so the test adds
  // its own after each start.
  level->OnKillStreak.Add([&streaks](int killed) { streaks.push_back(killed); });
  Character("Enemies/E0").Die();
  Character("Enemies/E1").Die();
  Launch();
  Character("Boss").Die();
  // One kill since the launch, hence no streak. Had the two earlier deaths been carried over, this
  // blast would report three.
  Explode();
  EXPECT_TRUE(streaks.empty()) << "kills before a launch belong to no later blast";
}

// Six kills in one blast are the longest streak there is; seven are none.
TEST_F(LevelManagerTest, TheLongestStreakIsSixKills) {
  Load([](json& scene) {
    json& enemies = game_fixtures::Node(scene, "Enemies")["children"];
    // Copied by value because appending to the array may move its elements, which would leave a
    // reference to the first one dangling.
    const json grunt = enemies[0];
    for (int i = 3; i < 16; ++i) {
      enemies.push_back(grunt);
      enemies.back()["name"] = "E" + std::to_string(i);
    }
  });
  world.Frames(1);
  std::vector<int> streaks;
  level->OnKillStreak.Add([&streaks](int killed) { streaks.push_back(killed); });
  // The blasts use up E3 to E8 and then E9 to E15, exactly the thirteen enemies added. E0 to E2
  // and the boss stay alive, so the level is not won in between.
  int next = 3;
  for (const int kills : {6, 7}) {
    Launch();
    for (int i = 0; i < kills; ++i) Character("Enemies/E" + std::to_string(next++)).Die();
    Explode();
  }
  EXPECT_EQ(streaks, std::vector<int>{6});
}

TEST_F(LevelManagerTest, ShootingZoneHighlighterShowsTheLineGuideOnlyWithTheGuide) {
  Start();
  level->ShowShootingZoneHighlighter(false);
  EXPECT_FALSE(world.Find("LineGuide")->ActiveSelf());
  level->ShowShootingZoneHighlighter(true);
  EXPECT_TRUE(world.Find("LineGuide")->ActiveSelf());
  level->MakePlayerInvincible();
  EXPECT_TRUE(ThePlayer().invincible);
}

// Turns the standard scene into a bonus level: a timer decides the end, and runners arrive at two
// spawn points.
class BonusLevelTest : public LevelManagerTest {
 protected:
  void LoadBonus() {
    Load([](json& scene) {
      scene["objects"].push_back({{"name", "Spawn0"}, {"position", {-10, 0, 0}}, {"rotation", {0, 90, 0}}});
      scene["objects"].push_back({{"name", "Spawn1"}, {"position", {10, 0, 0}}, {"rotation", {0, 270, 0}}});
      // Starts inactive, so a test can see that the level itself opens it.
      scene["objects"].push_back({{"name", "BonusScreen"}, {"active", false}});
      scene["objects"].push_back({{"name", "Timer"}, {"components", {{{"type", "Text"}}}}});
      // Fetched after the objects are appended, since growing the objects array could invalidate a
      // reference taken earlier. The fields below refer to those objects by name.
      json& manager = ManagerOf(scene);
      manager["isBonusLevel"] = true;
      manager["spawnPoints"] = {"Spawn0", "Spawn1"};
      manager["bonusLevelUIScreen"] = "BonusScreen";
      manager["bonusLevelTimerTXT"] = "Timer";
    });
    std::string error;
    platform::Object* runner = platform::TemplateLibrary::Load(game_fixtures::kFolder, "level_runner", error);
    ASSERT_NE(runner, nullptr) << error;
    // The runner template is handed to the component directly, after waking and before the first
    // frame. Callers must step a frame themselves to start the level.
    level->runnerEnemies = {platform::Template("level_runner", runner)};
  }
  std::string TimerText() { return world.Find("Timer")->GetComponent<platform::Text>()->text; }
};

TEST_F(BonusLevelTest, TimerCountsDownInWholeSecondsAndSignalsTheWinOnce) {
  LoadBonus();
  world.Frames(1);
  EXPECT_EQ(TimerText(), "29") << "30 at the start, 29 after the first fraction of a second";
  EXPECT_TRUE(world.Find("BonusScreen")->ActiveSelf());
  EXPECT_TRUE(ThePlayer().invincible);
  EXPECT_TRUE(ThePlayer().GetComponent<platform::RigidBody>()->IsKinematic());
  std::vector<std::string> shown = {TimerText()};
  // The time bound makes a timer that never signals end in a failed expectation rather than an
  // endless loop.
  while (enemyDeaths.empty() && platform::Time::time < 40.0f) {
    world.Frames(1);
    if (TimerText() != shown.back()) shown.push_back(TimerText());
  }
  // The list opens with "29" and gains an entry at each change of text, so a full countdown to "0"
  // gives 30 entries. The size is asserted first because the loop below indexes all of them.
  ASSERT_EQ(shown.size(), 30u);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(shown[static_cast<size_t>(i)], std::to_string(29 - i));
  EXPECT_NEAR(platform::Time::time, 30.0f, 0.05f);
  EXPECT_EQ(enemyDeaths, std::vector<bool>{true});
  EXPECT_FALSE(ThePlayer().canShoot);
  world.Frames(120);
  EXPECT_EQ(enemyDeaths, std::vector<bool>{true}) << "the win is signalled once";
  EXPECT_EQ(level->Outcome().bonusTimeLeft, 0.0f);
}

TEST_F(BonusLevelTest, EverySpawnPointReceivesARunnerEachWave) {
  LoadBonus();
  world.Frames(1);
  EXPECT_TRUE(level->Runners().empty()) << "the first wave comes on the next frame";
  std::vector<float> waves;
  size_t spawned = 0;
  while (platform::Time::time < 31.0f) {
    world.Frames(1);
    // Frames without a new wave are skipped, so the checks below run once per wave.
    if (level->Runners().size() == spawned) continue;
    EXPECT_EQ(level->Runners().size(), spawned + 2) << "one runner per spawn point";
    spawned = level->Runners().size();
    waves.push_back(platform::Time::time);
    // Runners are appended in the order of the spawn points, so the last two entries belong to the
    // wave just seen, first point first.
    EXPECT_EQ(level->Runners()[spawned - 2]->GetTransform().Position(), glm::vec3(-10, 0, 0));
    EXPECT_EQ(level->Runners()[spawned - 1]->GetTransform().Position(), glm::vec3(10, 0, 0));
  }
  // Waves come 1.0 to 1.1 seconds apart, plus up to a frame. Starting near zero, the slowest pace
  // of about 1.117 seconds still gives 27 waves in 30 seconds, and the fastest gives 30.
  ASSERT_GE(waves.size(), 27u);
  EXPECT_LE(waves.size(), 30u) << "no wave after the timer ran out";
  EXPECT_LT(waves[0], 0.05f);
  for (size_t i = 1; i < waves.size(); ++i) {
    EXPECT_GE(waves[i] - waves[i - 1], 1.0f) << i;
    // A wave can come no earlier than the frame after its delay has run out, hence one frame of
    // 1/60 second on top of 1.1, and a little for float rounding.
    EXPECT_LE(waves[i] - waves[i - 1], 1.1f + 1.0f / 60.0f + 1e-4f) << i;
  }
}

TEST_F(BonusLevelTest, RunnerDeathsAreOutsideTheRosterAndNeverWin) {
  LoadBonus();
  // The first frame starts the level and the next brings the first wave, so runners exist by now.
  world.Frames(3);
  ASSERT_FALSE(level->Runners().empty());
  level->Runners()[0]->GetComponent<KillableCharacter>()->Die();
  level->KillEnemiesByIndieces({0, 1, 2, 3});
  EXPECT_EQ(level->GetKilledEnemyIndecies(), (std::vector<int>{-1, 0, 1, 2, 3}));
  // Five deaths, one runner and the whole roster, and none is flagged as the last, although the
  // same four kills would win a standard level.
  EXPECT_EQ(enemyDeaths, std::vector<bool>(5, false)) << "a bonus level ends only with its timer";
  Explode();
  EXPECT_TRUE(ThePlayer().canShoot) << "no rocket limit in a bonus level";
}

TEST_F(BonusLevelTest, PlayerDeathEndsTheBonusLevelAsWonOnce) {
  LoadBonus();
  world.Frames(2);
  // In a bonus level this is turned into the winning enemy death event: the player's death event
  // stays silent and he does not count as dead.
  level->PlayerDied(false);
  EXPECT_FALSE(level->IsPlayerDead());
  EXPECT_EQ(enemyDeaths, std::vector<bool>{true});
  EXPECT_EQ(playerDeaths, 0);
  const size_t spawned = level->Runners().size();
  // 31 seconds reach past the 30 second timer, so a second win or a further wave would have shown
  // up.
  world.Frames(60 * 31);
  EXPECT_EQ(enemyDeaths, std::vector<bool>{true}) << "the timer does not win a second time";
  EXPECT_EQ(level->Runners().size(), spawned);
}

// Configuration faults: the level logs what is missing and keeps running.
TEST_F(LevelManagerTest, BadLevelDataIsReportedAndTheLevelKeepsRunning) {
  struct BadCase {
    const char* what;
    // A plain function pointer, so the edits below cannot capture anything and work on the scene
    // they are given alone.
    void (*edit)(json&);
    const char* logged;
  };
  const BadCase cases[] = {
      {"no player", [](json& scene) { game_fixtures::Node(scene, "Player")["tag"] = "Untagged"; },
       "no object tagged \"Player\""},
      {"player tag without a player",
       [](json& scene) { game_fixtures::Node(scene, "Player")["components"].erase(4); },
       "tagged \"Player\" has no Player component"},
      {"fewer icons than rockets",
       [](json& scene) { ManagerOf(scene)["rocketAmmo"] = {"Ammo/Slot0/Icon", "Ammo/Slot1/Icon"}; },
       "rocketAmmo has 2 icons for 4 rockets"},
      {"runner-less bonus level",
       [](json& scene) {
         scene["objects"].push_back({{"name", "Spawn0"}});
         json& manager = ManagerOf(scene);
         manager["isBonusLevel"] = true;
         manager["spawnPoints"] = {"Spawn0"};
       },
       "a bonus level with spawn points has no runnerEnemies"},
  };
  for (const BadCase& c : cases) {
    Load(c.edit);
    // Cleared after the load, so the expected error must be logged while the level starts and
    // runs, not while the scene is read.
    world.Log().Clear();
    world.Frames(3);
    const std::string scene = "level" + std::to_string(loads);
    EXPECT_TRUE(world.Log().ContainsError(c.logged)) << c.what;
    EXPECT_TRUE(world.Log().ContainsError(scene)) << c.what << ": the error names the scene";
    // Five rounds are one more than the level's four rockets, so the handlers are also called past
    // the end of the ammunition. The pointer is checked because one case removes the Player
    // component.
    for (int i = 0; i < 5; ++i) {
      if (Player* player = world.Find("Player")->GetComponent<Player>()) {
        player->OnRocketLaunched.Invoke();
        player->OnRocketExploded.Invoke(HitType::Enemy);
      }
    }
    level->KillEnemiesByIndieces({0, 1, 2, 3});
    level->GetExtraRocket();
    level->PlayerDied(false);
    // Eight seconds outlast the longest debris watch, so its delayed work also runs on the faulty
    // level.
    world.Frames(60 * 8);
    EXPECT_FALSE(enemyDeaths.empty()) << c.what;
  }
}

// Level 2 as shipped: the hero at x -4, its brick wall at 0.5, the enemy at 3.4.
// A brick of the wall, set free and flung at the hero's chest from a hand's breadth away at `speed`.
void ThrowABrickAtTheHero(float speed) {
  platform::Destructible& wall = *platform::FindObjectOfType<platform::Destructible>();
  // Breaks the wall up before a fragment is moved, so that the brick can fly on its own.
  wall.Activate();
  platform::RigidBody& brick = *wall.Fragments().front();
  brick.GetTransform().SetPosition({-3.35f, 1.2f, 0.0f});
  // The brick starts to the right of the hero, who stands at x -4, so a positive speed has to
  // become a negative x velocity to reach him.
  brick.SetVelocity({-speed, 0.0f, 0.0f});
}

constexpr int kWallLevel = 2;
const glm::vec3 kSafeZone{-4.0f, 1.1f, 0.0f};

// The lose screen tells a blast of his own making from debris; debris slower than his template's limit spares him.
TEST(HeroDeathTest, TheOutcomeSaysWhatKilledTheHero) {
  using HeroDeath = LevelOutcome::HeroDeath;
  // The two brick cases differ in speed alone: 6 kills and 2.5 does not, so his limit for debris
  // lies between them.
  const struct {
    const char* what;
    std::function<void(game_tests::HeadlessGame&)> attempt;
    bool dies;
    HeroDeath cause;
    const char* reason;  // on the lose screen
  } cases[] = {
      {"his rocket at his feet",
       [](game_tests::HeadlessGame& game) {
         // Up out of the safe zone and back down beside him: long enough to be a shot.
         game.StrokeThrough({kSafeZone, {-3.4f, 2.6f, 0.0f}, {-2.6f, 0.1f, 0.0f}});
       },
       true, HeroDeath::HitByOwnRocket, "Hit by your own rocket"},
      {"a brick thrown at him", [](game_tests::HeadlessGame&) { ThrowABrickAtTheHero(6.0f); }, true,
       HeroDeath::HitByDebris, "Hit by debris"},
      {"a brick tumbling into him", [](game_tests::HeadlessGame&) { ThrowABrickAtTheHero(2.5f); }, false,
       HeroDeath::None, ""},
  };
  for (const auto& c : cases) {
    // A new game for each case, so that a death or a broken wall does not carry over into the
    // next.
    game_tests::HeadlessGame game;
    ASSERT_TRUE(game.Boot(kWallLevel));
    // Half a second of play before the attempt, so that the level has started and its objects are
    // in place.
    game.Frames(30);
    c.attempt(game);
    game.Seconds(5.0f);  // the flight, and the lose screen's delay
    const LevelOutcome outcome = LevelManager::Instance->Outcome();
    EXPECT_EQ(LevelManager::Instance->IsPlayerDead(), c.dies) << c.what;
    EXPECT_EQ(outcome.loss, c.dies ? LevelOutcome::Loss::HeroDied : LevelOutcome::Loss::None) << c.what;
    EXPECT_EQ(outcome.heroDeath, c.cause) << c.what;
    // The reason is read just for the deaths; when he survives there is no lose screen text to
    // compare.
    if (c.dies) {
      EXPECT_EQ(game.ManagerPart("Canvas/LoseScreen/Reason").GetComponent<platform::Text>()->text, c.reason) << c.what;
    }
  }
}

}  // namespace
}  // namespace level_tests
