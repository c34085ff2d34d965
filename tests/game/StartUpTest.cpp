/*
 * Checks the two ways into a level: the splash scene, which waits and then loads the saved level
 * behind a transition, and the level panel, where a typed position or a restart picks the scene.
 * The tests boot a scene, press panel buttons where needed, advance simulated time and then read
 * the active scene, the transition groups and the manager.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlowTestWorld.h"
#include "flow/GameManager.h"
#include "platform/data/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace {

using flow_tests::FlowTest;
using platform::Store;

class StartUpTest : public FlowTest {
 protected:
  // Types into the level panel of the loaded level and presses one of its buttons.
  void Press(const std::string& button, const std::string& typed = "") {
    // The field is overwritten on every press, so a button pressed without text finds it empty,
    // not holding an earlier entry.
    world.Find("Panel/Field")->GetComponent<platform::InputField>()->SetText(typed);
    world.Find("Panel/" + button)->GetComponent<platform::Button>()->onClick.Invoke();
  }
};

TEST_F(StartUpTest, SplashShowsForTwoSecondsThenTheSavedLevelsTransition) {
  Store::SetInt("CUR_LEVEL_INDEX", 4);
  Store::SetInt("CUR_LEVEL_NUMBER", 5);
  Boot(kSplashScene);
  ASSERT_NE(GameManager::Instance, nullptr) << "the splash scene's spawner made the manager";
  EXPECT_FALSE(Manager().currentLevel);
  // Together with the 0.2 s step below, this pins the start of the transition to between 1.9 and
  // 2.1 s.
  Seconds(1.9f);
  EXPECT_FALSE(GroupVisible("BonusTransition"));
  EXPECT_FALSE(Scenes().HasPendingLoad());
  Seconds(0.2f);
  EXPECT_TRUE(GroupVisible("BonusTransition")) << "position 5 is a bonus level";
  EXPECT_EQ(ActiveScene(), kSplashScene);
  Seconds(1.0f);
  EXPECT_EQ(ActiveScene(), 5);
  EXPECT_FALSE(GroupVisible("BonusTransition"));
  EXPECT_TRUE(Manager().currentLevel);
}

TEST_F(StartUpTest, PanelLoadsTheTypedPositionWithoutTouchingTheProgress) {
  Store::SetInt("CUR_LEVEL_INDEX", 2);
  Store::SetInt("CUR_LEVEL_NUMBER", 3);
  Boot(3);
  Press("Go", "12");
  EXPECT_FALSE(world.Find("Panel")->ActiveSelf());
  world.Frames(2);
  EXPECT_TRUE(GroupVisible("Transition")) << "position 12 takes the default screen";
  Seconds(1.0f);
  EXPECT_EQ(ActiveScene(), 12);
  EXPECT_TRUE(Manager().currentLevel);
  // The manager's number is neither the stored 3 nor the typed 12, and the stored progress below
  // stays as it was.
  EXPECT_EQ(Manager().CurLevelNumber(), 1);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_INDEX"), 2);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_NUMBER"), 3);
  EXPECT_FALSE(world.Log().Contains("Level Started"));
}

TEST_F(StartUpTest, PanelTextThatIsNoWholeNumberLoadsNothing) {
  Boot(3);
  // The last entry is the lowest 32-bit int: it would parse, yet it must load nothing either.
  for (const char* typed : {"", "abc", "1.5", "12a", "-2147483648"}) {
    SCOPED_TRACE(typed);
    // Each press hides the panel, so it is shown again to make the check after the press
    // meaningful.
    world.Find("Panel")->SetActive(true);
    Press("Go", typed);
    EXPECT_FALSE(world.Find("Panel")->ActiveSelf());
    world.Frames(2);
    EXPECT_FALSE(Scenes().HasPendingLoad());
    EXPECT_FALSE(GroupVisible("Transition"));
  }
}

TEST_F(StartUpTest, PanelNumberOutsideTheBuildListLoadsTheFirstPosition) {
  Boot(3);
  Press("Go", "99");
  EXPECT_TRUE(world.Log().ContainsError("Level position 99 has build index 99, which is not in the build list"));
  Seconds(1.0f);
  EXPECT_EQ(ActiveScene(), 1);
}

TEST_F(StartUpTest, PanelRestartReplaysTheLoadedLevel) {
  Boot(6);
  Level()->rocketsCount = 99;  // marks the old controller
  Press("Again");
  EXPECT_FALSE(world.Find("Panel")->ActiveSelf());
  Seconds(1.0f);
  EXPECT_EQ(ActiveScene(), 6);
  ASSERT_NE(Level(), nullptr);
  EXPECT_EQ(Level()->rocketsCount, 4) << "a fresh controller";
  EXPECT_TRUE(Manager().currentLevel == Level());
  EXPECT_TRUE(world.Find("Panel")->ActiveSelf()) << "the reloaded scene brings its own panel";
}

}  // namespace
