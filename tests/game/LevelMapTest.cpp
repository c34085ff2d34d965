// The level map of the shipped game: which levels it offers for the stored progress, the look of each group, and a
// locked level that does not play.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "flow/GameManager.h"
#include "flow/LevelMap.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"
#include "platform/data/Store.h"
#include "platform/ui/Image.h"

namespace map_tests {
namespace {

using Game = game_tests::HeadlessGame;
using State = LevelMapCard::State;

const std::string kCards = "Canvas/Map/Area/Panel/Cards/Level";

// The shipped game started on a stored progress, its map open.
LevelMap& OpenTheMap(Game& game, int storedIndex, int storedNumber) {
  platform::Store::SetInt("CUR_LEVEL_INDEX", storedIndex);
  platform::Store::SetInt("CUR_LEVEL_NUMBER", storedNumber);
  EXPECT_TRUE(game.Boot(0));
  for (int frame = 0; frame < 600 && !(GameManager::Instance && GameManager::Instance->currentLevel); ++frame) {
    game.Frames(1);
  }
  game.Seconds(0.5f);
  game.Click("Canvas/SafeArea/CommonLevelScreen/LevelsButton");
  game.Seconds(0.3f);
  return *game.ManagerPart("Canvas/Map").GetComponent<LevelMap>();
}

std::vector<State> States(const LevelMap& map) {
  std::vector<State> states;
  for (const auto& card : map.Cards()) states.push_back(card->CurrentState());
  return states;
}

struct ProgressCase {
  const char* name;
  int index;
  int number;
  int reached;  // positions 1 to `reached` are offered
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class MapProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(MapProgressTest, LevelsUpToTheFurthestAreOfferedAndThoseBeyondAreLocked) {
  const ProgressCase& c = GetParam();
  Game game;
  LevelMap& map = OpenTheMap(game, c.index, c.number);
  ASSERT_TRUE(map.IsOpen());
  EXPECT_EQ(platform::Time::timeScale, 0.0f);
  const int levels = GameManager::Instance->levelsCount;
  std::vector<State> expected(static_cast<size_t>(levels), State::Locked);
  for (int i = 0; i < c.reached; ++i) expected[static_cast<size_t>(i)] = State::Reached;
  expected[static_cast<size_t>(c.index)] = State::Furthest;
  EXPECT_EQ(States(map), expected);

  if (c.reached < levels) {
    game.Click(kCards + std::to_string(levels));
    EXPECT_TRUE(map.IsOpen()) << "a locked level does not play";
  }
  // The furthest level from the map is the game's own next level, no replay.
  game.Click(kCards + std::to_string(c.index + 1));
  EXPECT_FALSE(map.IsOpen());
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
  game.Seconds(2.0f);
  EXPECT_EQ(game.ActiveScene(), c.index + 1);
  EXPECT_FALSE(GameManager::Instance->IsReplay());
  EXPECT_EQ(GameManager::Instance->CurLevelNumber(), c.number);
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

INSTANTIATE_TEST_SUITE_P(Progress, MapProgressTest,
                         ::testing::Values(ProgressCase{"TheThirdLevel", 2, 3, 3},
                                           ProgressCase{"TheFirstLevelOnTheFirstRun", 0, 1, 1},
                                           ProgressCase{"TheThirdLevelAfterTheListWasPlayedThrough", 2, 33, 30}),
                         [](const ::testing::TestParamInfo<ProgressCase>& info) {
                           return std::string(info.param.name);
                         });

// The variant of the backdrop a level scene is built on: "" for the plain one.
std::string LookOfScene(int level) {
  nlohmann::json scene;
  std::string error;
  if (!platform::JsonFile::Read(platform::Assets::Root() / "scenes" / ("Level" + std::to_string(level) + ".json"),
                                scene, error)) {
    ADD_FAILURE() << error;
    return "?";
  }
  const std::string prefix = "Level/Backdrop";
  for (const nlohmann::json& object : scene["objects"]) {
    const std::string name = object.value("template", "");
    if (name.rfind(prefix, 0) == 0) return name.substr(prefix.size());
  }
  return "?";
}

// Each group of five shows the look its levels are built in, and a reached level's card takes its group's colour.
TEST(LevelMapTest, EachGroupIsInTheLookOfItsLevels) {
  Game game;
  LevelMap& map = OpenTheMap(game, 2, 33);
  for (int i = 0; i < GameManager::Instance->levelsCount; ++i) {
    const LevelMap::Look* look = map.LookOf(i);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->name, LookOfScene(i + 1)) << "level " << i + 1;
    EXPECT_EQ(map.Cards()[static_cast<size_t>(i)]->frame->color, look->color) << "level " << i + 1;
  }
  game.Click("Canvas/Map/Area/Panel/Close");
  EXPECT_FALSE(map.IsOpen());
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace map_tests
