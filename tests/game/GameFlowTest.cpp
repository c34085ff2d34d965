/*
 * Plays start-up, level changes, win, lose and revive of the game manager in simulated frames and
 * checks what it stores, logs, reports and shows. A test either enters through the splash, which
 * opens the level named by the stored progress, or boots a scene directly; it then calls the
 * manager or the level controller and lets time pass before looking at the result. Stored
 * positions count from 0 while scene 0 is the splash, so index 3 is scene 4. Progress has to be
 * stored before the boot, and the level controller has to be fetched again after a scene change.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "camera/CameraEffects.h"
#include "casualkit/ConsumablesManager.h"
#include "flow/GameManager.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "utilities/SFXPlayer.h"

namespace {

using flow_tests::FlowTest;
using platform::Store;

// Compared with the log word for word, as are the literals in the tests below, so the game's
// message and these texts have to change together.
constexpr const char* kStartedOne = "<color=blue><b>ANALYTICS ON</b></color> Submited to analytics: Level Started: 1";

// The helpers read the screens below the manager's object and not below the level's, so they work
// across scene changes as long as a manager exists.
class GameFlowTest : public FlowTest {
 protected:
  // Start-up through the splash with the given stored progress; returns once the saved level is playing.
  void StartWithSaved(int index, int number) {
    // Both values go in before the boot because start-up reads them. The index picks the scene (29
    // opens scene 30); the number is the one reported and shown, and it may be larger than the
    // position, as with position 23 at number 53.
    Store::SetInt("CUR_LEVEL_INDEX", index);
    Store::SetInt("CUR_LEVEL_NUMBER", number);
    StartFromSplash();
  }
  void StartFromSplash() {
    Boot(kSplashScene);
    // These 240 frames have to cover the rest of the splash and the change to the level.
    Seconds(4.0f);
  }
  // Collects the texts N0 to N4 in that order, so that a whole row compares with one expected
  // list.
  std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (int i = 0; i < 5; ++i) {
      labels.push_back(ManagerPart("Screens/Common/N" + std::to_string(i)).GetComponent<platform::Text>()->text);
    }
    return labels;
  }
  int ActiveMarkers() {
    int count = 0;
    // Tells how many markers are switched on, not which ones.
    for (int i = 0; i < 5; ++i) count += ManagerPart("Screens/Common/P" + std::to_string(i)).ActiveSelf() ? 1 : 0;
    return count;
  }
  // Hands out a reference, so a test can also write to the image, as the one that plants a fill of
  // 0.7 does.
  platform::Image& Part(const std::string& path) {
    return *ManagerPart("Screens/Common/" + path).GetComponent<platform::Image>();
  }
};

TEST_F(GameFlowTest, FirstRunStoresPositionOneReportsLevelOneAndShowsInstructionsWithTheGuide) {
  StartFromSplash();

  EXPECT_EQ(ActiveScene(), 1);
  // The default of -7 tells a stored 0 from a missing key; a default of 0 could not.
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_INDEX", -7), 0);
  EXPECT_FALSE(Store::HasKey("CUR_LEVEL_NUMBER")) << "progress is stored only on moving on";
  EXPECT_EQ(world.Log().Count(kStartedOne), 1);
  ASSERT_EQ(sdk.LevelEvents().size(), 1u);
  EXPECT_EQ(sdk.LevelEvents()[0].event, "Level Started");
  EXPECT_EQ(sdk.LevelEvents()[0].level, 1);
  EXPECT_TRUE(Manager().instructionIsVisible);
  EXPECT_TRUE(GroupVisible("Instructions"));
  EXPECT_TRUE(world.Find("Guide")->ActiveSelf()) << "level 1 shows the line guide";
  EXPECT_TRUE(ElementVisible("Coins"));
  EXPECT_TRUE(GroupVisible("Common"));
  ASSERT_NE(Level(), nullptr);
  EXPECT_TRUE(Manager().currentLevel == Level());
  // Fires the stroke's event directly, without pointer input, so only the manager's reaction to it
  // is checked.
  Level()->OnDrawingInitiated.Invoke();
  EXPECT_FALSE(Manager().instructionIsVisible);
  EXPECT_FALSE(GroupVisible("Instructions")) << "the first stroke hides them";
}

TEST_F(GameFlowTest, WithAnalyticsOffTheFirstRunOnlyLogsTheOffLine) {
  Boot(kSplashScene);
  // Switched off between the splash's first frame and its end: the manager has to exist by then,
  // and the level start must not have been reported yet.
  Manager().enableAnalytics = false;
  Seconds(4.0f);
  EXPECT_TRUE(world.Log().Contains("<color=red><b>ANALYTICS OFF</b></color> Level Started: 1"));
  EXPECT_FALSE(world.Log().Contains("ANALYTICS ON"));
  EXPECT_TRUE(sdk.LevelEvents().empty());
}

TEST_F(GameFlowTest, WithoutAPublisherSdkNothingClaimsToBeSubmitted) {
  // Takes away the recording SDK that SetUp installed, before the boot, so that the start-up
  // report finds none.
  platform::PublisherSdk::SetCurrent(nullptr);
  StartFromSplash();
  EXPECT_FALSE(world.Log().Contains("ANALYTICS ON"));
  EXPECT_TRUE(world.Log().Contains("No publisher SDK: Level Started: 1 not submitted"));
}

TEST_F(GameFlowTest, LaterStartUpReportsNothingAndLoadsTheStoredPositionWithoutTheGuide) {
  // Index 3 opens scene 3 + 1 = 4. With progress already stored this is not a first run, so no
  // level start is reported.
  StartWithSaved(3, 4);
  EXPECT_EQ(ActiveScene(), 4);
  EXPECT_EQ(Manager().CurLevelNumber(), 4);
  EXPECT_FALSE(world.Log().Contains("Level Started"));
  EXPECT_TRUE(GroupVisible("Instructions"));
  EXPECT_FALSE(world.Find("Guide")->ActiveSelf());
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_INDEX"), 3);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_NUMBER"), 4);

  Manager().RestartLevel();
  // Long enough for the reload: the longest transition screen in these tests lasts 1 second.
  Seconds(1.5f);
  EXPECT_EQ(ActiveScene(), 4);
  EXPECT_FALSE(Manager().loadedLevelIsLastSaved) << "the instructions open over the first level only";
  EXPECT_EQ(Manager().CurLevelNumber(), 4) << "a restart stores and reports nothing";
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_INDEX"), 3);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_NUMBER"), 4);
  EXPECT_FALSE(world.Log().Contains("Level Started"));
}

TEST_F(GameFlowTest, MovingOnFromTheLastPositionStartsOverWhileTheNumberKeepsCounting) {
  // Index 29 is scene 30, the last counted position. Moving on wraps the index to 0 while the
  // number goes from 30 to 31, so from here on the two no longer match.
  StartWithSaved(29, 30);
  ASSERT_EQ(ActiveScene(), 30);
  Manager().LoadNextLevel();
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_INDEX"), 0) << "stored before the load";
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_NUMBER"), 31);
  EXPECT_TRUE(world.Log().Contains("<color=blue><b>ANALYTICS ON</b></color> Submited to analytics: Level Started: 31"));
  Seconds(1.5f);
  EXPECT_EQ(ActiveScene(), 1);
  // Position 1 is the first slot of its group of five, so the labels begin at the number itself,
  // 31, with one marker and an empty bar.
  EXPECT_EQ(Labels(), (std::vector<std::string>{"31", "32", "33", "34", "35"}));
  EXPECT_EQ(ActiveMarkers(), 1);
  EXPECT_FLOAT_EQ(Part("Bar").fillAmount, 0.0f);
}

// Positions fall into groups of five. Position 7 is slot 2 of its group, so two markers are on,
// the fill is (2 - 1) / 4 = 0.25 and the labels begin at 7 - 1 = 6. Position 23 at number 53 is
// slot 3: the fill is 2 / 4 = 0.5 and the labels begin at 53 - 2 = 51.
TEST_F(GameFlowTest, CheckpointBarFollowsThePositionAndItsLabelsTheLevelNumber) {
  struct Case {
    int position, number;
    float fill;
    int markers;
    const char* icon;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {7, 7, 0.25f, 2, "Skull", {"6", "7", "8", "9", "10"}},
      {5, 5, 1.0f, 5, "Star", {"1", "2", "3", "4", "5"}},
      {20, 20, 1.0f, 5, "Rocket", {"16", "17", "18", "19", "20"}},
      {23, 53, 0.5f, 3, "Star", {"51", "52", "53", "54", "55"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("position " + std::to_string(c.position));
    // Each row passes through the splash again, so that start-up takes in the progress just
    // stored.
    StartWithSaved(c.position - 1, c.number);
    ASSERT_EQ(ActiveScene(), c.position);
    EXPECT_FLOAT_EQ(Part("Bar").fillAmount, c.fill);
    EXPECT_EQ(ActiveMarkers(), c.markers);
    EXPECT_EQ(Part("Icon").sprite, c.icon);
    EXPECT_EQ(Labels(), c.labels);
  }
}

// A designer may open a level on its own, in the list or outside it: no label goes below 1.
TEST_F(GameFlowTest, CheckpointBarOfALevelOpenedOnItsOwnShowsNoLabelBelowOne) {
  // Position 4 is slot 4, but nothing is stored and the number is 1. Counting back three from 1
  // would begin the row at -2, so the labels are held at 1 to 5 while the markers still follow the
  // position.
  Boot(4);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(ActiveMarkers(), 4);
}

TEST_F(GameFlowTest, LevelOutsideTheBuildListStandsFirstInItsGroup) {
  // The fixture's own path is in the build list 29 times. The copy has a path the list does not
  // hold, which makes it a scene from outside.
  const std::filesystem::path loose = world.TempDir() / "loose.json";
  std::filesystem::copy_file(flow_tests::FixtureFile("flow_level.json"), loose);
  Scenes().LoadScene(loose.string());
  Scenes().ProcessLoads();
  world.Frames(1);
  // With -1 there is no position to take a slot from; the bar has to fall back to slot 1 of the
  // first group, with one marker and the star.
  ASSERT_EQ(ActiveScene(), -1);
  EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(ActiveMarkers(), 1);
  EXPECT_EQ(Part("Icon").sprite, "Star");
  EXPECT_FALSE(world.Log().Contains("no boss icon"));
}

TEST_F(GameFlowTest, TransitionScreenIsChosenByPositionAndHeldUntilItHasShown) {
  struct Case {
    int index;
    const char* screen;
    float showTime;
  };
  // The scene to be opened, index + 1, decides the screen: 10 and 20 get the boss screen, 5 and 15
  // the bonus one, 1 and 11 the plain one. The rows jump forwards and backwards, so the level
  // being left plays no part.
  const Case cases[] = {
      {4, "BonusTransition", 0.8f}, {9, "BossTransition", 1.0f}, {14, "BonusTransition", 0.8f},
      {0, "Transition", 0.5f}, {19, "BossTransition", 1.0f}, {10, "Transition", 0.5f},
  };
  const char* screens[] = {"Transition", "BonusTransition", "BossTransition"};
  Boot(2);
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index));
    const int before = ActiveScene();
    Manager().LoadLevel(c.index, false);
    world.Frames(2);
    for (const char* screen : screens) EXPECT_EQ(GroupVisible(screen), std::string(screen) == c.screen) << screen;
    // Looks at both sides of the scene change. For the boss screen, 54 more frames still show the
    // old scene and the next 12 bring the new one.
    Seconds(c.showTime - 0.1f);
    EXPECT_EQ(ActiveScene(), before) << "the old level runs on behind the screen";
    Seconds(0.2f);
    EXPECT_EQ(ActiveScene(), c.index + 1);
    EXPECT_FALSE(GroupVisible(c.screen));
    EXPECT_TRUE(Manager().currentLevel == Level());
  }
}

TEST_F(GameFlowTest, LevelsAreHookedOnceByTheOneManagerAndLeftUnhookedWithoutAController) {
  // Boots past the splash, so start-up stores no progress; the last check of this test relies on
  // that.
  Boot(3);
  GameManager* first = GameManager::Instance;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Manager().currentLevel == Level()) << "a level opened directly is hooked at once";
  EXPECT_TRUE(ElementVisible("Coins"));

  // LoadLevel takes a position counted from 0, so scene 10 is asked for as 9.
  Manager().LoadLevel(kBossLevelScene - 1, false);
  Seconds(1.5f);
  ASSERT_EQ(ActiveScene(), kBossLevelScene);
  std::vector<GameManager*> managers;
  platform::FindObjectsOfType(managers);
  EXPECT_EQ(managers.size(), 1u) << "the scene's own manager destroyed itself";
  EXPECT_EQ(GameManager::Instance, first);
  LevelManager* level = Level();
  ASSERT_NE(level, nullptr);
  // A count of 1 means that the surviving manager hooked the level once and the scene's own
  // manager left no listener behind. With two listeners one kill would be handled twice.
  EXPECT_EQ(level->OnEnemyDeath.Count(), 1);
  EXPECT_EQ(level->OnOutcomeChanged.Count(), 1);
  EXPECT_EQ(level->OnPlayerDeath.Count(), 1) << "the boss";
  EXPECT_EQ(level->OnDrawingInitiated.Count(), 1);
  EXPECT_EQ(level->OnPlayerRocketLaunched.Count(), 1);
  EXPECT_EQ(level->OnKillStreak.Count(), 1);
  EXPECT_EQ(Manager().bossesCount, 1) << "each level counts its own bosses";
  Manager().LoadLevel(kBossLevelScene, false);
  Seconds(1.5f);
  EXPECT_EQ(Manager().bossesCount, 0) << "and the next one has none";
  // Fetched again because the earlier pointer belongs to the level that was just replaced.
  level = Level();

  // A planted value that no slot produces, since slots step by 0.25. Finding it again later shows
  // that a scene without a controller leaves the bar alone.
  Part("Bar").fillAmount = 0.7f;
  Manager().LoadLevel(kNoLevelScene - 1, false);
  EXPECT_EQ(level->OnEnemyDeath.Count(), 0) << "listeners leave the old level with the load";
  Seconds(1.0f);
  ASSERT_EQ(ActiveScene(), kNoLevelScene) << "an existing scene outside the level count loads";
  EXPECT_FALSE(Manager().currentLevel);
  EXPECT_FLOAT_EQ(Part("Bar").fillAmount, 0.7f);
  // Without a level both calls must do nothing: the scene stays and no progress is written.
  Manager().LoadNextLevel();
  Manager().RestartLevel();
  Seconds(1.0f);
  EXPECT_EQ(ActiveScene(), kNoLevelScene);
  EXPECT_FALSE(Store::HasKey("CUR_LEVEL_INDEX"));
}

TEST_F(GameFlowTest, DirectlyOpenedBossLevelCountsItsBoss) {
  // The boss scene is opened first here, with no manager carried over from an earlier level; one
  // manager must remain and hook the level once.
  Boot(kBossLevelScene);
  EXPECT_EQ(Manager().bossesCount, 1);
  std::vector<GameManager*> managers;
  platform::FindObjectsOfType(managers);
  EXPECT_EQ(managers.size(), 1u);
  EXPECT_EQ(Level()->OnEnemyDeath.Count(), 1);
}

// A stored position is trusted while it names a scene, even one outside the level count; one that names none is
// mended at once.
TEST_F(GameFlowTest, StoredPositionThatNamesNoSceneIsResetToPositionOne) {
  // Index 57 would be scene 58, but the build list ends at 31. The position is reset to 0 while
  // the number 58 is kept, and moving on then counts from the mended position to index 1.
  StartWithSaved(57, 58);
  EXPECT_EQ(world.Log().Count("Stored CUR_LEVEL_INDEX 57 names no scene of the build list; it is now 0"), 1);
  EXPECT_EQ(ActiveScene(), 1);
  EXPECT_EQ(Manager().CurLevelNumber(), 58);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_INDEX"), 0);
  Manager().LoadNextLevel();
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_INDEX"), 1);
  Seconds(1.5f);

  // Index 30 is scene 31, which exists although it holds no level, so the index is kept and the
  // log line's count stays at the one from the first start.
  StartWithSaved(kNoLevelScene - 1, 31);
  EXPECT_EQ(ActiveScene(), kNoLevelScene);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_INDEX"), kNoLevelScene - 1);
  EXPECT_EQ(world.Log().Count("names no scene"), 1);
}

// The number stops at its ceiling: moving on neither runs past it nor lets the labels do, and the level after it,
// with the same number, still pays its win.
TEST_F(GameFlowTest, MovingOnAtTheHighestLevelNumberKeepsItAndItsLabels) {
  const int max = GameManager::kMaxLevelNumber;
  // Position 3 is slot 3, so the labels run from max - 2 to max + 2, past the ceiling of the
  // number itself.
  StartWithSaved(2, max);
  EXPECT_EQ(Labels()[4], std::to_string(max + 2));
  auto coins = [] { return TeskCasualGameKit::ConsumablesManager::Instance->GetConsumableUnits("coins"); };
  // One reported death wins this fixture's level. The win screen follows 2.5 seconds later, hence
  // the wait of 2.6.
  Level()->EnemyDied(nullptr);
  Seconds(2.6f);
  ASSERT_TRUE(GroupVisible("Win"));
  const float paid = coins();
  EXPECT_GT(paid, 0.0f);

  Manager().LoadNextLevel();
  Seconds(1.5f);
  ASSERT_EQ(ActiveScene(), 4);
  EXPECT_EQ(Manager().CurLevelNumber(), max);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_NUMBER"), max);
  std::vector<std::string> labels;
  // Position 4 is slot 4, so with the number unchanged the row slides back by one and runs from
  // max - 3 to max + 1.
  for (int label = max - 3; label <= max + 1; ++label) labels.push_back(std::to_string(label));
  EXPECT_EQ(Labels(), labels);
  Level()->EnemyDied(nullptr);
  Seconds(2.6f);
  // `paid` is the whole balance after the first win, so twice that means the second win paid the
  // same. A reward given only for a number higher than the last one would leave the balance as it
  // was.
  EXPECT_FLOAT_EQ(coins(), 2.0f * paid);
}

TEST_F(GameFlowTest, MusicAndSoundSwitchesAreStoredAndShown) {
  Boot(1);
  platform::AudioSource& music = *Manager().GetComponent<platform::AudioSource>();
  // One sound effect source is checked for the whole set.
  TeskUtilities::SFXSource& voice = *ManagerPart("SFX/S0").GetComponent<TeskUtilities::SFXSource>();
  EXPECT_FALSE(music.Mute());
  EXPECT_TRUE(ElementVisible("MusicOn"));
  EXPECT_FALSE(ElementVisible("MusicOff"));

  Manager().ToggleMusic();
  EXPECT_EQ(Store::GetInt("MUSIC_ON"), 0);
  EXPECT_TRUE(music.Mute());
  EXPECT_FALSE(ElementVisible("MusicOn"));
  EXPECT_TRUE(ElementVisible("MusicOff"));
  Manager().ToggleMusic();
  EXPECT_EQ(Store::GetInt("MUSIC_ON"), 1);
  EXPECT_FALSE(music.Mute());
  EXPECT_TRUE(ElementVisible("MusicOn"));
  EXPECT_FALSE(ElementVisible("MusicOff"));

  Manager().ToggleSFX();
  EXPECT_EQ(Store::GetInt("SFX_ON"), 0);
  EXPECT_TRUE(voice.IsMuted());
  EXPECT_TRUE(ElementVisible("SfxOff"));
  EXPECT_FALSE(ElementVisible("SfxOn"));
  EXPECT_FALSE(music.Mute()) << "the switches are independent";

  EXPECT_TRUE(ElementVisible("FlashesOn"));
  Manager().ToggleReduceFlashes();
  EXPECT_EQ(Store::GetInt("REDUCE_FLASHES"), 1);
  EXPECT_TRUE(TeskUtilities::CameraEffects::reduceFlashes);
  EXPECT_TRUE(ElementVisible("FlashesReduced"));
  EXPECT_FALSE(ElementVisible("FlashesOn"));
  // Switching back also leaves the static flag false for the tests that run after this one.
  Manager().ToggleReduceFlashes();
  EXPECT_EQ(Store::GetInt("REDUCE_FLASHES"), 0);
  EXPECT_FALSE(TeskUtilities::CameraEffects::reduceFlashes);
}

TEST_F(GameFlowTest, StoredSwitchesAreAppliedAtStartUp) {
  // Stored before the boot, because the manager applies the switches while it starts. Each value
  // is the opposite of the state an empty store gives, so a switch that was not read would show.
  Store::SetInt("MUSIC_ON", 0);
  Store::SetInt("SFX_ON", 0);
  Store::SetInt("REDUCE_FLASHES", 1);
  Boot(1);
  EXPECT_TRUE(TeskUtilities::CameraEffects::reduceFlashes);
  EXPECT_TRUE(ElementVisible("FlashesReduced"));
  // The flag is static and outlives the fixture, so it is put back as soon as it has been checked;
  // otherwise later tests would start with reduced flashes.
  TeskUtilities::CameraEffects::reduceFlashes = false;
  EXPECT_TRUE(Manager().GetComponent<platform::AudioSource>()->Mute());
  EXPECT_TRUE(ManagerPart("SFX/S0").GetComponent<TeskUtilities::SFXSource>()->IsMuted());
  EXPECT_FALSE(ElementVisible("MusicOn"));
  EXPECT_TRUE(ElementVisible("MusicOff"));
  EXPECT_FALSE(ElementVisible("SfxOn"));
  EXPECT_TRUE(ElementVisible("SfxOff"));
}

TEST_F(GameFlowTest, LastKillSilencesTheMusicAndShowsTheWinScreenAfterTwoAndAHalfSeconds) {
  StartWithSaved(1, 2);
  LevelManager& level = *Level();
  level.EnemyDied(nullptr);
  EXPECT_EQ(Manager().curLevelKills, 1);
  // No frame has run since the kill, so the music has to fall silent inside the call and not in a
  // fade.
  EXPECT_FLOAT_EQ(Manager().GetComponent<platform::AudioSource>()->Volume(), 0.0f);
  // The two checks, 2.4 and 2.6 seconds after the kill, enclose the delay of 2.5 seconds.
  Seconds(2.4f);
  EXPECT_FALSE(GroupVisible("Win"));
  Seconds(0.2f);
  EXPECT_TRUE(GroupVisible("Win"));
  EXPECT_TRUE(world.Log().Contains("<color=blue><b>ANALYTICS ON</b></color> Submited to analytics: Level Complete: 2"));

  Manager().LoadNextLevel();
  Seconds(1.5f);
  EXPECT_EQ(ActiveScene(), 3);
  EXPECT_EQ(Manager().curLevelKills, 0);
  EXPECT_FLOAT_EQ(Manager().GetComponent<platform::AudioSource>()->Volume(), 0.8f) << "music volume restored";
}

// A second press of NEXT while the next level loads is no second step on.
TEST_F(GameFlowTest, NextPressedTwiceMovesOnOnce) {
  StartWithSaved(1, 2);
  Level()->EnemyDied(nullptr);
  Seconds(2.6f);
  ASSERT_TRUE(GroupVisible("Win"));
  // The first press stores index 2 and number 3 at once and starts the load. One frame later the
  // old level is still there, so the second press and the restart have to be ignored; a second
  // step would store index 3 and number 4.
  Manager().LoadNextLevel();
  world.Frames(1);
  Manager().LoadNextLevel();
  Manager().RestartLevel();
  Seconds(1.5f);
  EXPECT_EQ(ActiveScene(), 3);
  EXPECT_EQ(Manager().CurLevelNumber(), 3);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_NUMBER"), 3);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_INDEX"), 2);
}

TEST_F(GameFlowTest, PlayerDeathOffersAReviveThatReplaysTheLevelWithoutStoringProgress) {
  StartWithSaved(1, 2);
  LevelManager& level = *Level();
  level.PlayerDied(false);
  // Comes after the player's death, so the kill count stays at 0, yet the level still records the
  // death; it turns up below as the -1 handed over to the revive.
  level.EnemyDied(nullptr);
  EXPECT_EQ(Manager().curLevelKills, 0) << "kills after the player's death do not count";
  Seconds(2.6f);
  EXPECT_TRUE(GroupVisible("Lose"));
  EXPECT_TRUE(ManagerPart("Screens/Lose/Revive").ActiveSelf());
  EXPECT_FALSE(ManagerPart("Screens/Lose/ExtraRocket").ActiveSelf());
  EXPECT_TRUE(world.Log().Contains("<color=blue><b>ANALYTICS ON</b></color> Submited to analytics: Level Failed: 2"));

  level.rocketsCount = 99;  // marks the old controller
  Manager().AttemptToRevive();
  EXPECT_TRUE(GroupVisible("Lose")) << "the revive waits for the advertisement's reward";
  // The advertisement's callbacks are fired by hand in the order display, reward, hide, and the
  // lose screen has to be gone after the last one.
  ASSERT_TRUE(sdk.Display());
  ASSERT_TRUE(sdk.Reward());
  ASSERT_TRUE(sdk.Hide());
  EXPECT_FALSE(GroupVisible("Lose"));
  EXPECT_EQ(Manager().deadEnemieIndecies, (std::vector<int>{-1})) << "the death outside the roster";
  Seconds(1.5f);
  EXPECT_EQ(ActiveScene(), 2) << "a revive replays the same level";
  ASSERT_NE(Level(), nullptr);
  // The fixture gives 4 rockets; 99 would mean that the old controller had lived on.
  EXPECT_EQ(Level()->rocketsCount, 4) << "a fresh controller";
  EXPECT_TRUE(Manager().currentLevel == Level());
  EXPECT_FALSE(Manager().revived);
  EXPECT_EQ(Manager().CurLevelNumber(), 2);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_INDEX"), 1);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_NUMBER"), 2);
}

TEST_F(GameFlowTest, SceneThatFailsToLoadLiftsTheScreenAndKeepsTheOldLevelHooked) {
  Boot(2);
  std::vector<std::string> scenes;
  // SetBuildList takes a whole list, so the present scenes 0 to 31 are copied and one more, scene
  // 32, is added with a file that does not exist.
  for (int i = 0; i <= kNoLevelScene; ++i) scenes.push_back(Scenes().ScenePathByBuildIndex(i));
  scenes.push_back((world.TempDir() / "missing.json").string());
  Scenes().SetBuildList(scenes);
  Manager().LoadLevel(kNoLevelScene, false);
  Seconds(1.0f);
  EXPECT_TRUE(world.Log().ContainsError("Level scene 32 failed to load"));
  EXPECT_EQ(ActiveScene(), 2);
  EXPECT_FALSE(GroupVisible("Transition"));
  EXPECT_TRUE(Manager().currentLevel == Level());
  // Starting a load takes the listeners off the old level at once, so after the failure they have
  // to be put back, and once only.
  EXPECT_EQ(Level()->OnEnemyDeath.Count(), 1);
}

}  // namespace
