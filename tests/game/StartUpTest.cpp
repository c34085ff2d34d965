/*
 * Boots the game headlessly and checks what the player meets first: the splash, the level panel
 * and the repair of stored values. The StartUpTest cases write progress to the store, boot a
 * scene, then step time and look at the active scene, the transition group and the manager's
 * current level. The StoreRangesTest table instead starts a fresh game for each row from scene 0
 * and compares the store, the log and the screens afterwards. In both, the stored values have to
 * be written before the boot, since start-up is what reads them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "FlowTestWorld.h"
#include "HeadlessGame.h"
#include "flow/GameManager.h"
#include "platform/core/Object.h"
#include "platform/data/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "player/Player.h"

namespace {

using flow_tests::FlowTest;
using platform::Store;

class StartUpTest : public FlowTest {
 protected:
  // Types into the level panel of the loaded level and presses one of its buttons.
  void Press(const std::string& button, const std::string& typed = "") {
    // The field and button are looked up afresh on each press, because a level load replaces the
    // panel. Leaving out `typed` empties the field.
    world.Find("Panel/Field")->GetComponent<platform::InputField>()->SetText(typed);
    world.Find("Panel/" + button)->GetComponent<platform::Button>()->onClick.Invoke();
  }
};

TEST_F(StartUpTest, SplashShowsForTwoSecondsThenTheSavedLevelsTransition) {
  // The index counts from 0 and the splash holds build index 0, so index 4 leads to scene 5.
  Store::SetInt("CUR_LEVEL_INDEX", 4);
  Store::SetInt("CUR_LEVEL_NUMBER", 5);
  Boot(kSplashScene);
  ASSERT_NE(GameManager::Instance, nullptr) << "the splash scene's spawner made the manager";
  EXPECT_FALSE(Manager().currentLevel);
  // 1.9 s and then 0.2 s more bracket the two-second mark: nothing may be under way before it, and
  // the transition must show by 2.1 s.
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
  // These values differ from the typed 12 and from the level number 1 expected below, so a write
  // to the progress would show.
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
  EXPECT_EQ(Manager().CurLevelNumber(), 1);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_INDEX"), 2);
  EXPECT_EQ(Store::GetInt("CUR_LEVEL_NUMBER"), 3);
  // A level opened from the panel plays without being reported as a started one.
  EXPECT_FALSE(world.Log().Contains("Level Started"));
}

TEST_F(StartUpTest, PanelTextThatIsNoWholeNumberLoadsNothing) {
  Boot(3);
  // "1.5" and "12a" begin with digits, so a parser that stops at the first odd character would
  // load position 1 or 12. The last entry is INT_MIN, the lowest value an int holds.
  for (const char* typed : {"", "abc", "1.5", "12a", "-2147483648"}) {
    SCOPED_TRACE(typed);
    // Each press hides the panel even when nothing loads, so it has to be shown again for the next
    // text.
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
  // The manager must have moved on to the new controller; a reference to the old one would outlive
  // its scene.
  EXPECT_TRUE(Manager().currentLevel == Level());
  EXPECT_TRUE(world.Find("Panel")->ActiveSelf()) << "the reloaded scene brings its own panel";
}

// ---- The store's ranges, in the shipped game started from the splash ----------------------------------------

using Value = std::variant<int, float, std::string>;

constexpr const char* kCoins = "CONSUMABLE_coins_UNITS";
constexpr const char* kOwned = "OWNED_CHARACTER_SKINS";
constexpr const char* kWorn = "SELECTED_CHARACTER_SKIN";

void Put(const std::string& key, const Value& value) {
  // The type held by the variant picks the setter, so a row has to give its value in the type the
  // game reads. The final branch can rely on std::get, as string is the one alternative left.
  if (const int* number = std::get_if<int>(&value)) Store::SetInt(key, *number);
  else if (const float* units = std::get_if<float>(&value)) Store::SetFloat(key, *units);
  else Store::SetString(key, std::get<std::string>(value));
}

// What the store holds under `key`, of the type of `like`.
Value Held(const std::string& key, const Value& like) {
  // The fallbacks here and below match no expected value in the table, so a missing key fails the
  // comparison instead of passing as a default.
  if (std::holds_alternative<int>(like)) return Store::GetInt(key, INT_MIN);
  if (std::holds_alternative<float>(like)) return Store::GetFloat(key, -1.0f);
  return Store::GetString(key, "(none)");
}

// One start of the game: what is written beforehand, and what must be found afterwards. `scene` is
// build index 1 unless a row says otherwise, because a mended level index falls back to 0.
struct StoredRange {
  const char* key;
  Value stored;
  // What the store holds once the game has started.
  Value kept;
  // The scene that plays.
  int scene = 1;
};

// A value out of its range is mended once, with one warning naming its key, and the screens show the mended
// value; one within its range stays as it is. Every start owns "Commando" besides the value of its row.
TEST(StoreRangesTest, StartUpMendsWhatIsOutOfRangeAndKeepsTheRest) {
  // Level index 29 is the last good one, as it plays scene 30 of 0 to 30. Coins lose their
  // fraction, 250.75 becoming 250, and that counts as a mend. The owned list drops unknown, empty
  // and repeated names, and a worn skin that is not owned gives way to "FBI".
  const StoredRange rows[] = {
      {"CUR_LEVEL_NUMBER", INT_MAX, GameManager::kMaxLevelNumber},
      {"CUR_LEVEL_NUMBER", 0, 1},
      {"CUR_LEVEL_NUMBER", INT_MIN, 1},
      {"CUR_LEVEL_NUMBER", 12, 12},
      {"CUR_LEVEL_INDEX", 30, 0},  // build index 31: the list holds 31 scenes
      {"CUR_LEVEL_INDEX", -2, 0},
      {"CUR_LEVEL_INDEX", INT_MAX, 0},
      {"CUR_LEVEL_INDEX", 29, 29, 30},
      {"MUSIC_ON", 7, 1},
      {"MUSIC_ON", 0, 0},
      {"SFX_ON", -1, 1},
      {"REDUCE_FLASHES", 2, 1},
      {"REDUCE_FLASHES", 1, 1},
      {kCoins, 3.4e38f, 9999999.0f},
      {kCoins, -1e9f, 0.0f},
      {kCoins, 250.75f, 250.0f},
      {kCoins, 1e7f, 9999999.0f},
      {kCoins, 9999999.0f, 9999999.0f},
      {kOwned, std::string("Ghost,Commando,,Commando"), std::string("Commando")},
      {kOwned, std::string("Ninja,Astronaut"), std::string("Ninja,Astronaut")},
      {kWorn, std::string("Ninja"), std::string("FBI")},
      {kWorn, std::string("Ghost"), std::string("FBI")},
      {kWorn, std::string("Commando"), std::string("Commando")},
  };
  for (const StoredRange& row : rows) {
    const std::string key = row.key;
    SCOPED_TRACE(key + " stored as " + ::testing::PrintToString(row.stored));
    game_tests::HeadlessGame game;
    // Written before the row's value, so that a row for the owned list replaces it.
    Store::SetString(kOwned, "Commando");
    Put(key, row.stored);
    ASSERT_TRUE(game.Boot(0));
    // Steps frame by frame until the expected scene is active, giving up after 600 frames so that
    // a wrong scene fails the row instead of hanging.
    for (int frame = 0; frame < 600 && game.ActiveScene() != row.scene; ++frame) game.Frames(1);
    ASSERT_EQ(game.ActiveScene(), row.scene);
    game.Seconds(0.5f);

    EXPECT_EQ(Held(key, row.kept), row.kept);
    int warnings = 0;
    for (const auto& line : game.world.Log().Lines()) {
      // The condition is a bool, so each matching line adds 1.
      warnings += line.level == platform::LogLevel::Warning && line.text.find(key) != std::string::npos;
    }
    EXPECT_EQ(warnings, row.stored == row.kept ? 0 : 1) << "one line for each value mended";
    EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();

    auto text = [&game](const std::string& path) {
      return game.ManagerPart(path).GetComponent<platform::Text>()->text;
    };
    EXPECT_EQ(text("Canvas/CoinBarArea/CoinBar/Amount"), std::to_string(static_cast<int>(Store::GetFloat(kCoins))));
    // Progress labels come in groups of five. Scene 30 has place (30 - 1) % 5 + 1 = 5, and with
    // level number 1 the first label would be -3, so it is held at 1 and Number4 reads 5. Scene 1
    // with number 12 has place 1, so the labels start at 12 and Number4 reads 16.
    const int place = (row.scene - 1) % 5 + 1;
    const int firstLabel = std::max(Store::GetInt("CUR_LEVEL_NUMBER", 1) - place + 1, 1);
    EXPECT_EQ(text("Canvas/SafeArea/CommonLevelScreen/Progress/Number4"), std::to_string(firstLabel + 4));
    EXPECT_EQ(game.ManagerPart("Canvas/SafeArea/MusicOn").GetComponent<platform::UIElement>()->IsVisible(),
              Store::GetInt("MUSIC_ON", 1) == 1);
    const Player* player = platform::FindObjectOfType<Player>();
    ASSERT_TRUE(player && player->curSkin);
    EXPECT_EQ(player->curSkin->GetObject().Name(), Store::GetString(kWorn, "FBI"));
  }
}

}  // namespace
