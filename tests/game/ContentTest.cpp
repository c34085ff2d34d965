// The shipped game content: every scene of the build runs, the splash hands over to the first level, and a
// stroke drawn on the first level kills its enemy and wins it, and the win screen pays and moves on.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "characters/Enemy.h"
#include "flow/GameManager.h"
#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Screen.h"
#include "platform/data/Store.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementGroup.h"
#include "player/Player.h"
#include "player/Rocket.h"

namespace content_tests {
namespace {

using Game = game_tests::HeadlessGame;
using PointerKind = Game::PointerKind;

// Build indexes: the splash comes first, so level n is at index n.
constexpr int kSplashScene = 0;
constexpr int kFirstLevelScene = 1;

TEST(ContentTest, EveryBuildSceneRunsWithoutErrors) {
  int sceneCount = 0;
  {
    // The probe reads the build list and nothing else. Its block ends it before the first scene's
    // game is made, so two games never exist side by side.
    Game probe;
    ASSERT_TRUE(probe.Scenes().LoadBuildList("build.json"));
    sceneCount = probe.Scenes().SceneCountInBuildSettings();
  }
  // Pins the length of the list; without this a shortened list would pass with fewer scenes run. A
  // new level means changing this number.
  ASSERT_EQ(sceneCount, 31);  // the splash and thirty levels
  for (int index = 0; index < sceneCount; ++index) {
    Game game;
    ASSERT_TRUE(game.Boot(index)) << "build index " << index << "\n" << game.Errors();
    game.world.Frames(300);
    EXPECT_EQ(game.ErrorLines(), 0) << "build index " << index << "\n" << game.Errors();
    // The splash has no level of its own and may have moved on to the first one within these
    // frames, so its active scene isn't checked.
    if (index != kSplashScene) {
      EXPECT_EQ(game.ActiveScene(), index);
      EXPECT_NE(LevelManager::Instance, nullptr) << "build index " << index;
    }
  }
}

TEST(ContentTest, SplashMovesOnToTheFirstLevelAfterTwoSeconds) {
  Game game;
  ASSERT_TRUE(game.Boot(kSplashScene));
  // Just short of the two seconds, so a splash that leaves early fails here.
  game.Seconds(1.9f);
  EXPECT_EQ(game.ActiveScene(), kSplashScene);
  game.Seconds(2.0f);  // the transition screen shows, the level loads behind it
  EXPECT_EQ(game.ActiveScene(), kFirstLevelScene);
  EXPECT_NE(LevelManager::Instance, nullptr);
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

TEST(ContentTest, AStrokeFromTheHeroToTheEnemyWinsTheFirstLevelWhoseWinScreenPaysAndMovesOn) {
  Game game;
  ASSERT_TRUE(game.Boot(kFirstLevelScene));
  game.Seconds(0.5f);
  ASSERT_NE(LevelManager::Instance, nullptr);
  // Empty until the event comes, which keeps "no event" apart from an event saying that enemies
  // are left.
  std::optional<bool> lastEnemyDeath;
  LevelManager::Instance->OnEnemyDeath.Add([&](bool lastOne) { lastEnemyDeath = lastOne; });

  auto* player = platform::FindObjectOfType<Player>();
  auto* enemy = platform::FindObjectOfType<Enemy>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(enemy, nullptr);
  // Lifts both ends of the stroke 1.2 above the characters' positions, so it runs from body to
  // body.
  const glm::vec3 chest{0.0f, 1.2f, 0.0f};
  const glm::vec3 from = player->GetTransform().Position() + chest;
  const glm::vec3 to = enemy->GetTransform().Position() + chest;
  // The stroke destroys the enemy's object. The Ref then tests false, whereas the raw `enemy`
  // pointer must not be used after the stroke.
  platform::Ref<platform::Object> enemyObject = &enemy->GetObject();

  game.Stroke(from, to);
  // The player sees the kill: the ragdoll that takes the enemy's place stays in the picture.
  const platform::Camera& camera = *platform::Camera::Main();
  // Starts both extremes the wrong way round, so the first body measured replaces them.
  float lowestX = 1e9f, highestX = -1e9f;
  // Measures after each frame, since a part that left the picture and came back would not show in
  // a single look at the end.
  for (int frame = 0; frame < 180; ++frame) {
    game.Frames(1);
    // Collected again for each frame: the ragdoll's bodies appear partway through, and pointers
    // from an earlier frame may be gone.
    std::vector<platform::RigidBody*> bodies;
    platform::FindObjectsOfType(bodies);
    for (const platform::RigidBody* body : bodies) {
      // Skips what is not moved by physics, and the rocket, which may leave the picture. Any other
      // dynamic body in the level counts too.
      if (body->IsKinematic() || body->GetObject().GetComponent<Rocket>()) continue;
      const float x = camera.WorldToScreenPoint(body->GetTransform().Position()).x;
      lowestX = std::min(lowestX, x);
      highestX = std::max(highestX, x);
    }
  }
  EXPECT_GT(lowestX, 0.0f) << "a ragdoll part left the picture";
  EXPECT_LT(highestX, static_cast<float>(platform::Screen::width)) << "a ragdoll part left the picture";

  EXPECT_FALSE(enemyObject) << "the enemy was not replaced by its ragdoll";
  // Has to stop the test on failure, as the next line reads the optional's value.
  ASSERT_TRUE(lastEnemyDeath.has_value()) << "the level manager raised no enemy death";
  EXPECT_TRUE(*lastEnemyDeath);

  platform::UIElementGroup& winScreen = *game.ManagerPart("Canvas/WinScreen").GetComponent<platform::UIElementGroup>();
  // Stops at the first frame that shows the screen and gives up after 300, so a win that never
  // comes fails the assertion below instead of hanging.
  for (int frame = 0; frame < 300 && !winScreen.IsVisible(); ++frame) game.world.Frames(1);
  ASSERT_TRUE(winScreen.IsVisible());
  EXPECT_EQ(game.ManagerPart("Canvas/WinScreen/Rows/R0/Label").GetComponent<platform::Text>()->text, "1x Kills");
  // Won in one rocket, the level's par: its three stars are new.
  EXPECT_EQ(game.ManagerPart("Canvas/WinScreen/Rows/R1/Label").GetComponent<platform::Text>()->text, "3x New Stars");
  EXPECT_FALSE(game.ManagerPart("Canvas/WinScreen/Rows/R2").ActiveSelf());
  // The full pay is in the store before NEXT is pressed; the bar's text is checked after the
  // press.
  EXPECT_FLOAT_EQ(platform::Store::GetFloat("CONSUMABLE_coins_UNITS"), 125.0f);
  game.Seconds(1.0f);
  game.Click("Canvas/WinScreen/NextButton");
  // Checked before more time is run, so the coins must have been put away by the press itself and
  // not simply have landed later.
  for (int i = 0; i < game.ManagerPart("Canvas/CoinUnits").GetTransform().ChildCount(); ++i) {
    EXPECT_FALSE(game.ManagerPart("Canvas/CoinUnits").GetTransform().GetChild(i).GetObject().ActiveSelf())
        << "a paid coin still flying over the next level";
  }
  EXPECT_EQ(game.ManagerPart("Canvas/CoinBarArea/CoinBar/Amount").GetComponent<platform::Text>()->text, "125");
  game.Seconds(2.0f);
  EXPECT_EQ(game.ActiveScene(), kFirstLevelScene + 1);
  EXPECT_FALSE(winScreen.IsVisible());
  // The index counts from 0 and the number from 1, so both mean the second level, whose scene is
  // the index plus one, 2.
  EXPECT_EQ(platform::Store::GetInt("CUR_LEVEL_INDEX"), 1);
  EXPECT_EQ(platform::Store::GetInt("CUR_LEVEL_NUMBER"), 2);
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

}  // namespace
}  // namespace content_tests
