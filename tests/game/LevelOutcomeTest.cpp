/*
 * Plays levels to a win or a loss and checks what follows: which screen shows, what its rows say,
 * how many coins are paid, and which advertisements and level events are requested. The
 * LevelOutcomeTest cases put a small battle fixture into the build list, cause deaths and rocket
 * events directly, let game time pass and then read the screens. Advertisements are stepped by
 * hand through the fake SDK, and one case uses the desktop SDK instead. KilledOnTheWinScreenTest
 * runs the whole game twice on one saved store, to check that a win cut off before NEXT is not
 * paid again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "HeadlessGame.h"
#include "characters/Enemy.h"
#include "casualkit/ConsumablesManager.h"
#include "characters/KillableCharacter.h"
#include "flow/GameManager.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"
#include "platform/sdk/DesktopSdk.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementGroup.h"
#include "player/Player.h"

namespace {

using flow_tests::FixtureFile;
using flow_tests::FlowTest;

// These are build indexes, not level numbers: a game booted straight into scene 2 reports level 1,
// and the scene after it level 2.
constexpr int kBattleScene = 2;
constexpr int kNextBattleScene = 3;
constexpr int kBossScene = 10;
// Seconds let pass between the deciding death and the look at the screen. The win and lose screens
// are both expected to be up by then.
constexpr float kOutcomeWait = 2.6f;

// Positions 2 and 3 are battles: three enemies and a player with two rockets.
class LevelOutcomeTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    std::vector<std::string> scenes;
    // SetBuildList is given a complete list, so every existing path is copied first and just the
    // two battle positions are replaced. The boss scene keeps its own level.
    for (int i = 0; i <= kNoLevelScene; ++i) scenes.push_back(Scenes().ScenePathByBuildIndex(i));
    scenes[kBattleScene] = scenes[kNextBattleScene] = FixtureFile("flow_battle_level.json").string();
    Scenes().SetBuildList(scenes);
  }

  // Streak reports, each followed by a launch, then the kills: characters outside the roster (runners) first, the
  // roster last; a bonus level ends with its hero's death. Returns once the win screen is due.
  void WinWith(int kills, const std::vector<int>& streaks) {
    LevelManager& level = *Level();
    for (int streak : streaks) {
      level.OnKillStreak.Invoke(streak);
      level.OnPlayerRocketLaunched.Invoke();
    }
    // The roster is held as a copy, so the loop below does not depend on what the level does to
    // its own list while its members die.
    const std::vector<platform::Ref<KillableCharacter>> roster = level.Roster();
    // Makes up the difference with nameless deaths: 7 kills against a roster of three gives four
    // of them. The whole roster dies in any case, so a kills value below the roster size cannot be
    // reached.
    for (int i = static_cast<int>(roster.size()); i < kills; ++i) level.EnemyDied(nullptr);
    for (const platform::Ref<KillableCharacter>& enemy : roster) enemy->Die();
    if (level.isBonusLevel) level.PlayerDied(false);
    Seconds(kOutcomeWait);
  }
  platform::Object& Row(int i) { return ManagerPart("Screens/Win/R" + std::to_string(i)); }
  // The texts of one part ("Label" or "Gold") of every shown row, top down.
  std::vector<std::string> Shown(const char* part) {
    std::vector<std::string> texts;
    // Six rows are enough for the fullest screen here: the kills row and one for each streak kind
    // from double to mega. Inactive rows are skipped, so text left in a hidden row does not count
    // as shown.
    for (int i = 0; i < 6; ++i) {
      if (!Row(i).ActiveSelf()) continue;
      texts.push_back(Row(i).GetTransform().Find(part)->GetObject().GetComponent<platform::Text>()->text);
    }
    return texts;
  }
  std::vector<std::string> ShownLabels() { return Shown("Label"); }
  std::vector<std::string> ShownGold() { return Shown("Gold"); }
  float Coins() { return TeskCasualGameKit::ConsumablesManager::Instance->GetConsumableUnits("coins"); }

  // The path must name an object in the loaded level, because the result of the search is used
  // without a check.
  void Kill(const std::string& path) { platform::SendMessage(*world.Find(path), "Die"); }
  bool Dead(const std::string& path) { return world.Find(path)->GetComponent<KillableCharacter>()->dead; }
  platform::AudioSource& SfxVoice() { return *ManagerPart("SFX/S0").GetComponent<platform::AudioSource>(); }
  // The latest advertisement request, watched to its reward; the game stands still while it covers the screen.
  void WatchRewarded() {
    // A failed ASSERT leaves just this helper, not the test that called it, so the calling test
    // goes on to its own expectations.
    ASSERT_FALSE(sdk.AdCalls().empty());
    EXPECT_EQ(sdk.AdCalls().back().kind, platform::AdKind::Rewarded);
    ASSERT_TRUE(sdk.Display());
    Seconds(0.5f);
    EXPECT_EQ(platform::Time::timeScale, 0.0f);
    ASSERT_TRUE(sdk.Reward());
    Seconds(0.5f);
    ASSERT_TRUE(sdk.Hide());
    EXPECT_EQ(platform::Time::timeScale, 1.0f);
  }
  // Flattens each event to its name and level, such as "Level Failed 1". The list covers the test
  // from its start, so later checks must repeat the earlier events.
  std::vector<std::string> LevelEvents() {
    std::vector<std::string> events;
    for (const auto& event : sdk.LevelEvents()) events.push_back(event.event + " " + std::to_string(event.level));
    return events;
  }
};

// One win and its expected screen. The labels and coins run in parallel, top row first, and total
// is the whole coin balance afterwards, counted from an empty purse.
struct WinCase {
  const char* name;
  int scene;
  int kills;
  std::vector<int> streaks;
  std::vector<std::string> labels;
  std::vector<std::string> coins;
  float total;
  bool bonusLevel = false;
};

// GoogleTest finds this by argument type and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class WinRowsTest : public LevelOutcomeTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinRowsTest, RowsCountUpTheirCoinsAndThePayoutReachesTheCoinBar) {
  const WinCase& c = GetParam();
  Boot(c.scene);
  Level()->isBonusLevel = c.bonusLevel;  // no timer runs: the hero's death ends it
  // Returns with the screen just shown, which the timed checks below rely on: at 0.3 seconds the
  // counters still stand at zero, at 1.5 they have finished, and at 5.5 the coin bar has caught
  // up.
  WinWith(c.kills, c.streaks);
  ASSERT_TRUE(GroupVisible("Win"));
  EXPECT_EQ(ShownLabels(), c.labels);
  // Builds one "0" for each expected row, so a wrong number of rows fails here as well as a
  // counter that has already moved.
  EXPECT_EQ(ShownGold(), std::vector<std::string>(c.labels.size(), "0")) << "counters start at zero";
  EXPECT_FLOAT_EQ(Coins(), c.total) << "paid at once, whatever the animation";
  EXPECT_EQ(Manager().lastReportedKillStreak, 0);
  Seconds(0.3f);
  EXPECT_EQ(ShownGold(), std::vector<std::string>(c.labels.size(), "0")) << "the count starts after half a second";
  Seconds(1.2f);
  EXPECT_EQ(ShownGold(), c.coins);
  Seconds(4.0f);
  EXPECT_EQ(ManagerPart("Screens/Coins/Amount").GetComponent<platform::Text>()->text,
            std::to_string(static_cast<int>(c.total)))
      << "the coin bar counts to the new total once the icons have flown";
}

// Each kill pays 50, and streaks of two to six pay 50, 100, 150, 200 and 250.
// EveryKindAndTwoDoubles adds up as 20 x 50 = 1000, then 100 for two doubles, 100, 150, 200 and
// 250, which makes 1800. On the boss scene 3000 more goes into the kills row, 350 becoming 3350,
// with no row of its own.
INSTANTIATE_TEST_SUITE_P(
    Wins, WinRowsTest,
    ::testing::Values(
        WinCase{"SevenKills", kBattleScene, 7, {}, {"7x Kills"}, {"350"}, 350},
        WinCase{"ADoubleAndATriple",
                kBattleScene,
                7,
                {2, 3},
                {"7x Kills", "1x Double Kills", "1x Triple Kills"},
                {"350", "50", "100"},
                500},
        WinCase{"TheSameWithABossCounted",
                kBossScene,
                7,
                {2, 3},
                {"7x Kills", "1x Double Kills", "1x Triple Kills"},
                {"3350", "50", "100"},
                3500},
        WinCase{"EveryKindAndTwoDoubles",
                kBattleScene,
                20,
                {2, 3, 4, 5, 6, 2},
                {"20x Kills", "2x Double Kills", "1x Triple Kills", "1x Quadra Kills", "1x Penta Kills",
                 "1x Mega Kills"},
                {"1000", "100", "100", "150", "200", "250"},
                1800},
        WinCase{"StreaksOfSevenAndOnePayNothing", kBattleScene, 7, {7, 1}, {"7x Kills"}, {"350"}, 350},
        // The end is raised as a last death, but it is nobody's: it pays nothing.
        WinCase{"BonusLevelEndedAfterThreeKills", kBattleScene, 3, {}, {"3x Kills"}, {"150"}, 150, true}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

TEST_F(LevelOutcomeTest, RowsLeftOverFromAnEarlierWinAreHidden) {
  Boot(kBattleScene);
  // Fills four rows, the kills and three streak kinds, so that the second win, which needs one,
  // has three to hide.
  WinWith(5, {2, 3, 4});
  EXPECT_EQ(ShownLabels().size(), 4u);
  Manager().LoadNextLevel();
  Seconds(1.5f);
  WinWith(3, {});
  EXPECT_EQ(ShownLabels(), std::vector<std::string>{"3x Kills"});
  // Both wins are in the balance: 250 + 50 + 100 + 150 = 550 from the first and 150 from the
  // second, 700 together.
  EXPECT_FLOAT_EQ(Coins(), 5 * 50 + 50 + 100 + 150 + 3 * 50);
}

TEST_F(LevelOutcomeTest, WinScreenWithTooFewRowsShowsWhatItHasAndPaysInFull) {
  // The template is edited before Boot, so that the manager is created from the shortened lists.
  const std::filesystem::path file = world.TempDir() / "templates" / "FlowGameManager.json";
  nlohmann::json manager = nlohmann::json::parse(std::ifstream(file));
  for (const char* list : {"winScreenRows", "winScreenRowText", "winScreenRowGold"}) {
    // The three lists describe the same rows side by side, so they are cut to the same length.
    // Entries 0 and 1 remain.
    nlohmann::json& entries = manager["components"][0][list];
    entries.erase(entries.begin() + 2, entries.end());
  }
  // The temporary stream closes at the end of this statement, so the file is completely written
  // before the boot that follows.
  std::ofstream(file) << manager.dump();
  Boot(kBattleScene);
  WinWith(3, {2, 3});
  // Row numbers count from zero: row 2 is the third row, the one the triple kill would have used.
  // Its 100 coins are still part of the 300 checked below.
  EXPECT_TRUE(world.Log().ContainsError("GameManager: the win screen has no complete row 2 for \"1x Triple Kills\""));
  EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"3x Kills", "1x Double Kills"}));
  EXPECT_FLOAT_EQ(Coins(), 150 + 50 + 100);
}

TEST_F(LevelOutcomeTest, WinAndLossAskForAnInterstitialAndReportTheOutcome) {
  Boot(kBattleScene);
  Kill("Enemies/E0");
  Kill("Enemies/E1");
  Kill("Enemies/E2");
  Seconds(kOutcomeWait);
  ASSERT_TRUE(GroupVisible("Win"));
  ASSERT_EQ(sdk.AdCalls().size(), 1u);
  EXPECT_EQ(sdk.AdCalls()[0].kind, platform::AdKind::Interstitial);
  EXPECT_EQ(sdk.AdCalls()[0].level, 1);
  // The level entered through Boot has no start event in this list, while the one entered through
  // LoadNextLevel below does.
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{"Level Complete 1"});

  Manager().LoadNextLevel();
  Seconds(1.5f);
  Kill("Player");
  Seconds(kOutcomeWait);
  ASSERT_TRUE(GroupVisible("Lose"));
  ASSERT_EQ(sdk.AdCalls().size(), 2u);
  EXPECT_EQ(sdk.AdCalls()[1].kind, platform::AdKind::Interstitial);
  EXPECT_EQ(sdk.AdCalls()[1].level, 2);
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"Level Complete 1", "Level Started 2", "Level Failed 2"}));
}

// The parameter is the order of the two deaths: true when the player dies before the last enemy.
class OneBlastTest : public LevelOutcomeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OneBlastTest, PlayerAndLastEnemyInOneBlastEndInTheReviveOffer) {
  const bool playerFirst = GetParam();
  {
    Boot(kBattleScene);
    Kill("Enemies/E0");
    Kill("Enemies/E1");
    // No time passes between these deaths, so both orders happen within one moment, before either
    // outcome could bring up its screen.
    if (playerFirst) Kill("Player");
    Kill("Enemies/E2");
    if (!playerFirst) {
      EXPECT_TRUE(SfxVoice().IsPlaying()) << "the win music starts with the last kill";
      Kill("Player");
    }
    EXPECT_FALSE(SfxVoice().IsPlaying()) << "no win music once the player is dead";
    // A kill counts until the player dies. With the player first, the third enemy's death comes
    // too late and the count stays at 2.
    EXPECT_EQ(Manager().curLevelKills, playerFirst ? 2 : 3);
    Seconds(kOutcomeWait);
    EXPECT_FALSE(GroupVisible("Win"));
    ASSERT_TRUE(GroupVisible("Lose"));
    EXPECT_TRUE(ManagerPart("Screens/Lose/Revive").ActiveSelf());
    EXPECT_FALSE(ManagerPart("Screens/Lose/ExtraRocket").ActiveSelf());
    // A single event is expected in both orders: the level must not also be reported complete when
    // the last enemy fell first.
    EXPECT_EQ(LevelEvents(), std::vector<std::string>{"Level Failed 1"});
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, OneBlastTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
  return std::string(info.param ? "PlayerDeathFirst" : "EnemyDeathFirst");
});

TEST_F(LevelOutcomeTest, ReviveAfterTheRewardReplaysTheLevelAndKillsTheEarlierVictimsAgainInOrder) {
  Boot(kBattleScene);
  // The victims fall out of index order on purpose, 2 and then 0, so that the replay can be told
  // apart from one that walks the roster from the start.
  Kill("Enemies/E2");
  Kill("Enemies/E0");
  Kill("Player");
  Seconds(kOutcomeWait);
  ASSERT_TRUE(GroupVisible("Lose"));
  platform::SendMessage(Manager().GetObject(), "GiveExtraRocket");  // what the "e" key does
  EXPECT_TRUE(GroupVisible("Lose")) << "an extra rocket is no help to the dead";
  EXPECT_TRUE(Level()->IsPlayerDead());

  Manager().AttemptToRevive();
  ASSERT_TRUE(sdk.Display());
  ASSERT_TRUE(sdk.Hide()) << "closed before the reward";
  Seconds(0.5f);
  EXPECT_TRUE(GroupVisible("Lose")) << "no reward, no revive";

  Manager().AttemptToRevive();
  WatchRewarded();
  EXPECT_FALSE(GroupVisible("Lose"));
  // Gives the level time to load again. Objects found before the revive belong to the old level,
  // so the checks below look everything up afresh.
  Seconds(1.5f);
  ASSERT_NE(Level(), nullptr);
  EXPECT_FALSE(Level()->IsPlayerDead()) << "a fresh level";
  EXPECT_EQ(Level()->GetKilledEnemyIndecies(), (std::vector<int>{2, 0}));
  EXPECT_TRUE(Dead("Enemies/E2"));
  EXPECT_TRUE(Dead("Enemies/E0"));
  EXPECT_FALSE(Dead("Enemies/E1"));
  EXPECT_EQ(Manager().curLevelKills, 2) << "the replayed deaths count again";

  Kill("Enemies/E1");
  Seconds(kOutcomeWait);
  EXPECT_TRUE(GroupVisible("Win"));
  // Two replayed deaths and this last one make three: the victims from before the revive are paid
  // with the rest.
  EXPECT_EQ(ShownLabels(), std::vector<std::string>{"3x Kills"});
}

TEST_F(LevelOutcomeTest, ExtraRocketAfterTheRewardLetsThePlayerLaunchAgainInTheSameLevel) {
  Boot(kBattleScene);
  Player& player = *world.Find("Player")->GetComponent<Player>();
  // The rocket events are raised directly, with no rocket flying. Both of the fixture's rockets
  // are launched and both explode without a kill, which leaves the level out of rockets.
  player.OnRocketLaunched.Invoke();
  player.OnRocketLaunched.Invoke();
  player.OnRocketExploded.Invoke(HitType::Normal);
  player.OnRocketExploded.Invoke(HitType::Normal);
  Seconds(7.0f);
  ASSERT_TRUE(GroupVisible("Lose")) << "rockets spent with enemies standing";
  EXPECT_TRUE(ManagerPart("Screens/Lose/ExtraRocket").ActiveSelf());
  EXPECT_FALSE(ManagerPart("Screens/Lose/Revive").ActiveSelf());

  // Reads the text anew at each call, so the same lambda serves before and after the failed
  // request.
  const auto adMessage = [this] { return ManagerPart("Screens/Lose/AdMessage").GetComponent<platform::Text>()->text; };
  EXPECT_EQ(adMessage(), "");
  Manager().AttemptToGetExtraRocket();
  ASSERT_TRUE(sdk.Fail());
  EXPECT_TRUE(GroupVisible("Lose")) << "a failed advertisement leaves the offer up";
  EXPECT_EQ(adMessage(), "No video available, try again later");

  Manager().AttemptToGetExtraRocket();
  WatchRewarded();
  EXPECT_FALSE(GroupVisible("Lose"));
  // The two rockets of the fixture plus the one granted. The level is not loaded again, which is
  // also why the player reference taken at the start may still be used below.
  EXPECT_EQ(Level()->rocketsCount, 3);
  EXPECT_TRUE(player.canShoot);
  EXPECT_EQ(ActiveScene(), kBattleScene);
}

// The rockets ran out and the lose screen offers one more; then the last enemies fall after all (a body still
// rolling): the level is won and pays its kills.
TEST_F(LevelOutcomeTest, KillsAfterALossForWantOfRocketsStillWinTheLevel) {
  Boot(kBattleScene);
  Player& player = *world.Find("Player")->GetComponent<Player>();
  for (int i = 0; i < 2; ++i) player.OnRocketLaunched.Invoke();
  for (int i = 0; i < 2; ++i) player.OnRocketExploded.Invoke(HitType::Normal);
  Seconds(7.0f);
  ASSERT_TRUE(GroupVisible("Lose"));
  EXPECT_EQ(Level()->Outcome().loss, LevelOutcome::Loss::OutOfRockets);
  for (const char* enemy : {"Enemies/E0", "Enemies/E1", "Enemies/E2"}) Kill(enemy);
  // Checked with no time passed since the kills: the loss gives way to Cleared at once, and the
  // state becomes Won after the usual wait, when the win screen is up.
  EXPECT_EQ(Level()->Outcome().state, LevelOutcome::State::Cleared);
  Seconds(kOutcomeWait);
  EXPECT_FALSE(GroupVisible("Lose"));
  ASSERT_TRUE(GroupVisible("Win"));
  EXPECT_EQ(ShownLabels(), std::vector<std::string>{"3x Kills"});
  EXPECT_FLOAT_EQ(Coins(), 150.0f);
  EXPECT_EQ(Level()->Outcome().state, LevelOutcome::State::Won);
}

TEST_F(LevelOutcomeTest, KillStreakShowsItsLabelForAMomentAndIsPaidOnTheWinScreen) {
  Boot(kBattleScene);
  Player& player = *world.Find("Player")->GetComponent<Player>();
  platform::Object& banner = ManagerPart("Screens/Streak");
  player.OnRocketLaunched.Invoke();
  Kill("Enemies/E0");
  Kill("Enemies/E1");
  // The explosion ends the rocket's count, and the two kills since its launch make the double.
  player.OnRocketExploded.Invoke(HitType::Enemy);
  EXPECT_EQ(banner.GetComponent<platform::Text>()->text, "Double Kill!");
  EXPECT_TRUE(ElementVisible("Streak"));
  Seconds(1.5f);
  EXPECT_FALSE(ElementVisible("Streak"));

  // A new launch starts the count again. If the earlier two kills carried over, this one would
  // make a triple instead of no streak.
  player.OnRocketLaunched.Invoke();
  Kill("Enemies/E2");
  player.OnRocketExploded.Invoke(HitType::Enemy);
  EXPECT_FALSE(ElementVisible("Streak")) << "one kill is no streak";
  Seconds(kOutcomeWait);
  EXPECT_EQ(ShownLabels(), (std::vector<std::string>{"3x Kills", "1x Double Kills"}));
}

// The desktop SDK end to end: its screens, countdowns and analytics file with the game's own calls.
TEST_F(LevelOutcomeTest, OnTheDesktopAnInterstitialCoversTheLossAndAWatchedAdvertisementRevives) {
  // The store is opened on the test's own folder first, because the analytics file read at the end
  // is looked for in the store's folder.
  platform::Store::Open(world.TempDir());
  platform::DesktopSdk desktop;
  world.Run({.only = {app::StandardSystem::Sdk}, .sdk = &desktop});
  desktop.SetAdDuration(1.0f);
  desktop.SetConsent(true);
  platform::PublisherSdk::SetCurrent(&desktop);
  Boot(kBattleScene);
  Kill("Enemies/E1");
  Kill("Player");
  Seconds(kOutcomeWait);
  ASSERT_TRUE(GroupVisible("Lose"));
  EXPECT_TRUE(desktop.IsShowingAd()) << "the interstitial after the loss";
  EXPECT_EQ(platform::Time::timeScale, 0.0f);
  // This closes the interstitial by hand, before its countdown matters. Play resumes on the next
  // frame, hence the single frame before the time scale is checked.
  desktop.CloseAd();
  world.Frames(1);
  EXPECT_EQ(platform::Time::timeScale, 1.0f);

  Manager().AttemptToRevive();
  world.Frames(1);
  EXPECT_TRUE(desktop.IsShowingAd());
  // The advertisement was set to last one second, so 1.2 seconds carries it past its end. The 1.5
  // seconds after that cover the reload of the level.
  Seconds(1.2f);
  EXPECT_FALSE(desktop.IsShowingAd()) << "rewarded at the end of its countdown, then closed";
  Seconds(1.5f);
  ASSERT_NE(Level(), nullptr);
  EXPECT_FALSE(Level()->IsPlayerDead());
  EXPECT_TRUE(Dead("Enemies/E1"));
  EXPECT_FALSE(GroupVisible("Lose"));
  EXPECT_EQ(platform::Time::timeScale, 1.0f);

  std::ifstream analytics(platform::Store::Folder() / platform::DesktopSdk::kAnalyticsFile);
  std::vector<std::string> events;
  // The file holds one JSON object per line, so each line is parsed separately.
  for (std::string line; std::getline(analytics, line);) {
    const nlohmann::json entry = nlohmann::json::parse(line);
    events.push_back(entry["event"].get<std::string>() + " " + std::to_string(entry["level"].get<int>()));
  }
  // The revive adds no event of its own: the replayed level is not reported as started again.
  EXPECT_EQ(events, std::vector<std::string>{"Level Failed 1"});
  platform::Store::Close();
}

// ---- A game killed on the win screen -------------------------------------------------------------------------

// The shipped game from the splash with the store a previous run left on disk (every change is there by the end of
// its frame, so a kill at any later moment leaves the same).
class KilledOnTheWinScreenTest : public ::testing::Test {
 protected:
  // Each test gets its own folder, which outlives the single runs so that a second Start finds
  // what the first one stored.
  void SetUp() override { savedFolder = testing_support::MakeTempDir("pathblast-killed"); }
  void TearDown() override { std::filesystem::remove_all(savedFolder); }

  // Starts a run on the saved store and plays up to the stored level.
  std::unique_ptr<game_tests::HeadlessGame> Start(int level) {
    auto game = std::make_unique<game_tests::HeadlessGame>();
    // The store is switched to the saved folder before Boot, so that the splash reads the saved
    // progress and picks the level from it.
    platform::Store::Close();
    EXPECT_TRUE(platform::Store::Open(savedFolder));
    // These are EXPECTs because a GoogleTest ASSERT cannot be used in a function that returns a
    // value. A failed start therefore still hands back a game.
    EXPECT_TRUE(game->Boot(0));
    for (int frame = 0; frame < 600 && game->ActiveScene() != level; ++frame) game->Frames(1);
    EXPECT_EQ(game->ActiveScene(), level);
    game->Seconds(0.5f);
    return game;
  }
  // The first level's enemy, blasted with a stroke from the hero; returns once the win screen has shown.
  static void WinTheFirstLevel(game_tests::HeadlessGame& game) {
    // Lifts both ends of the stroke from the characters' positions to the height of the chest.
    const glm::vec3 chest{0.0f, 1.2f, 0.0f};
    game.Stroke(platform::FindObjectOfType<Player>()->GetTransform().Position() + chest,
                platform::FindObjectOfType<Enemy>()->GetTransform().Position() + chest);
    WaitForTheWinScreen(game);
  }
  static void WaitForTheWinScreen(game_tests::HeadlessGame& game) {
    auto& screen = *game.ManagerPart("Canvas/WinScreen").GetComponent<platform::UIElementGroup>();
    for (int frame = 0; frame < 600 && !screen.IsVisible(); ++frame) game.Frames(1);
    ASSERT_TRUE(screen.IsVisible());
    // Lets the row counters run to their end, so that KillsRowGold reads the final amount and not
    // a number on its way up.
    game.Seconds(3.0f);
  }
  // Reads the stored balance rather than the one in the running game, since the stored one is what
  // the next run starts from.
  static float Coins() { return platform::Store::GetFloat("CONSUMABLE_coins_UNITS"); }
  static std::string KillsRowGold(game_tests::HeadlessGame& game) {
    return game.ManagerPart("Canvas/WinScreen/Rows/R0/Gold").GetComponent<platform::Text>()->text;
  }

  std::filesystem::path savedFolder;
};

TEST_F(KilledOnTheWinScreenTest, TheReplayedWinPaysNothingAndTheNextLevelPays) {
  {
    // The scope destroys the first game while its win screen is still up, before NEXT is clicked.
    // That stands for the kill, and it must happen before the second game is created.
    auto first = Start(1);
    WinTheFirstLevel(*first);
    // One kill at 50 and three stars at 25 each make 125.
    EXPECT_FLOAT_EQ(Coins(), 50.0f + 75.0f) << "the kill and the level's three new stars";
    EXPECT_EQ(KillsRowGold(*first), "50");
  }
  auto again = Start(1);
  EXPECT_EQ(platform::Store::GetInt("CUR_LEVEL_INDEX"), 0) << "the level moves on only at NEXT";
  WinTheFirstLevel(*again);
  EXPECT_FLOAT_EQ(Coins(), 125.0f) << "the same win paid twice";
  // The kills row still appears on the repeated win, but with nothing to pay.
  EXPECT_EQ(KillsRowGold(*again), "0");
  EXPECT_EQ(again->ErrorLines(), 0) << again->Errors();

  again->Click("Canvas/WinScreen/NextButton");
  for (int frame = 0; frame < 300 && again->ActiveScene() != 2; ++frame) again->Frames(1);
  ASSERT_EQ(again->ActiveScene(), 2);
  again->Seconds(0.5f);
  std::vector<Enemy*> enemies;
  // The enemies are counted before they die, and afterwards just the count is used, not the
  // pointers. With four enemies the balance would be 125 + 200 + 75 = 400.
  platform::FindObjectsOfType(enemies);
  ASSERT_FALSE(enemies.empty());
  for (Enemy* enemy : enemies) platform::SendMessage(enemy->GetObject(), "Die");
  WaitForTheWinScreen(*again);
  // Won with no shot, within any par: three new stars.
  EXPECT_FLOAT_EQ(Coins(), 125.0f + 50.0f * static_cast<float>(enemies.size()) + 75.0f) << "the next level pays";
}

}  // namespace
