// Stars through the shipped game: a level's proof played as it is earns three, each rocket wasted before it one
// fewer, a bonus level's proof stops the runners its file says; a star pays its coins the first time only, and a
// boss level replayed from the map pays its bonus once. The stored stars survive damage.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "flow/GameManager.h"
#include "flow/LevelStars.h"
#include "flow/LevelStarsView.h"
#include "level/LevelManager.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementGroup.h"
#include "player/Player.h"
#include "shared/LevelProof.h"

namespace stars_tests {
namespace {

using Game = game_tests::HeadlessGame;

constexpr int kFirstLevel = 1;
constexpr int kBossLevel = 10;
// The debris watch and the win delay after a proof's last shot; a bonus level's timer runs longer.
constexpr float kSettleSeconds = 45.0f;

bool WinShown(Game& game) {
  return game.ManagerPart("Canvas/WinScreen").GetComponent<platform::UIElementGroup>()->IsVisible();
}

std::vector<std::string> RowLabels(Game& game) {
  std::vector<std::string> labels;
  for (int row = 0; row < 7; ++row) {
    platform::Object& part = game.ManagerPart("Canvas/WinScreen/Rows/R" + std::to_string(row));
    if (!part.ActiveSelf()) continue;
    labels.push_back(part.GetTransform().Find("Label")->GetObject().GetComponent<platform::Text>()->text);
  }
  return labels;
}

int WinStars(Game& game) { return game.ManagerPart("Canvas/WinScreen/Stars").GetComponent<LevelStarsView>()->Earned(); }
float Coins() { return platform::Store::GetFloat("CONSUMABLE_coins_UNITS"); }

// Shots that kill nothing: up and away behind the hero, each waited out until the hero may shoot again.
void WasteRockets(Game& game, int rockets) {
  const glm::vec3 chest = platform::FindObjectOfType<Player>()->GetTransform().Position() + glm::vec3(0, 1.1f, 0);
  for (int i = 0; i < rockets; ++i) {
    game.Stroke(chest, chest + glm::vec3(-2.0f, 4.0f, 0.0f), 8);
    game.Seconds(2.5f);
  }
}

// The level's proof played from now as from the level's first frame, up to the win screen.
void PlayTheProof(Game& game) {
  const int scene = game.ActiveScene();
  std::string error;
  ASSERT_TRUE(game.input.LoadFile(LevelProof::FileOf("Level" + std::to_string(scene)), error,
                                  platform::Time::frameCount))
      << error;
  const int lastFrame = game.input.LastFrame() + static_cast<int>(kSettleSeconds / game.frameTime);
  while (platform::Time::frameCount < lastFrame && !WinShown(game)) game.Frames(1);
  ASSERT_TRUE(WinShown(game)) << "level " << scene << " not won";
}

// Waits for a level load to finish at `scene`.
void WaitForScene(Game& game, int scene) {
  for (int frame = 0; frame < 600 && (game.ActiveScene() != scene || !GameManager::Instance->currentLevel); ++frame) {
    game.Frames(1);
  }
  ASSERT_EQ(game.ActiveScene(), scene);
  game.Seconds(0.5f);
}

void PlayFromTheMap(Game& game, int level) {
  game.Click("Canvas/SafeArea/CommonLevelScreen/LevelsButton");
  game.Seconds(0.3f);
  EXPECT_EQ(platform::Time::timeScale, 0.0f) << "play waits under the map";
  game.Click("Canvas/Map/Area/Panel/Cards/Level" + std::to_string(level));
  WaitForScene(game, level);
}

struct ShotsCase {
  int wasted;
  int stars;
  std::vector<std::string> rows;
};

void PrintTo(const ShotsCase& c, std::ostream* os) { *os << c.wasted << " rockets wasted"; }

class StarsForShotsTest : public ::testing::TestWithParam<ShotsCase> {};

TEST_P(StarsForShotsTest, TheFirstLevelsProofAfterWastedRocketsEarnsFewerStarsEachPaidOnce) {
  const ShotsCase& c = GetParam();
  Game game;
  ASSERT_TRUE(game.Boot(kFirstLevel));
  game.Seconds(0.5f);
  WasteRockets(game, c.wasted);
  PlayTheProof(game);
  EXPECT_EQ(WinStars(game), c.stars);
  EXPECT_EQ(RowLabels(game), c.rows);
  EXPECT_FLOAT_EQ(Coins(), 50.0f + 25.0f * static_cast<float>(c.stars));
  EXPECT_EQ(platform::Store::GetString(LevelStars::kStoredKey), std::to_string(c.stars));
  platform::Object& barStars = game.ManagerPart("Canvas/SafeArea/CommonLevelScreen/Progress/Stars0");
  EXPECT_EQ(barStars.GetComponent<LevelStarsView>()->Earned(), c.stars)
      << "the checkpoint bar shows the level's stars";
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

INSTANTIATE_TEST_SUITE_P(Shots, StarsForShotsTest,
                         ::testing::Values(ShotsCase{0, 3, {"1x Kills", "3x New Stars"}},
                                           ShotsCase{1, 2, {"1x Kills", "2x New Stars"}},
                                           ShotsCase{2, 1, {"1x Kills", "1x New Stars"}}),
                         [](const ::testing::TestParamInfo<ShotsCase>& info) {
                           return std::to_string(info.param.wasted) + "WastedRockets";
                         });

// Won with one star, then replayed from the map with the proof: the two stars gained pay, the one kept does not,
// and neither the replay nor its NEXT moves the stored progress back.
TEST(LevelStarsTest, AReplayFromTheMapPaysTheStarsItGainsAndLeavesTheProgressAlone) {
  Game game;
  ASSERT_TRUE(game.Boot(0));
  WaitForScene(game, kFirstLevel);
  WasteRockets(game, 2);
  PlayTheProof(game);
  ASSERT_EQ(WinStars(game), 1);
  game.Seconds(1.5f);
  game.Click("Canvas/WinScreen/NextButton");
  WaitForScene(game, kFirstLevel + 1);
  const float coins = Coins();

  PlayFromTheMap(game, kFirstLevel);
  EXPECT_TRUE(GameManager::Instance->IsReplay());
  EXPECT_EQ(GameManager::Instance->CurLevelNumber(), 1);
  PlayTheProof(game);
  EXPECT_EQ(WinStars(game), 3);
  EXPECT_EQ(RowLabels(game), (std::vector<std::string>{"1x Kills", "2x New Stars"}));
  EXPECT_FLOAT_EQ(Coins(), coins + 50.0f + 50.0f);
  EXPECT_EQ(platform::Store::GetString(LevelStars::kStoredKey), "3");
  EXPECT_EQ(platform::Store::GetInt("CUR_LEVEL_INDEX"), 1) << "a replay moves the progress back";
  EXPECT_EQ(platform::Store::GetInt("CUR_LEVEL_NUMBER"), 2);

  game.Seconds(1.5f);
  game.Click("Canvas/WinScreen/NextButton");
  WaitForScene(game, kFirstLevel + 1);
  EXPECT_FALSE(GameManager::Instance->IsReplay());
  EXPECT_EQ(GameManager::Instance->CurLevelNumber(), 2) << "NEXT after a replay goes back to the furthest level";
  EXPECT_EQ(platform::Store::GetInt("CUR_LEVEL_INDEX"), 1);
  EXPECT_EQ(platform::Store::GetInt("CUR_LEVEL_NUMBER"), 2);

  PlayFromTheMap(game, kFirstLevel);
  PlayTheProof(game);
  EXPECT_EQ(RowLabels(game), std::vector<std::string>{"1x Kills"}) << "a star pays once";
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

// The first boss level, already behind the player, replayed twice from the map: its first win pays the boss bonus.
TEST(LevelStarsTest, ABossLevelReplayedFromTheMapPaysItsBonusOnce) {
  Game game;
  platform::Store::SetInt("CUR_LEVEL_INDEX", kBossLevel);
  platform::Store::SetInt("CUR_LEVEL_NUMBER", kBossLevel + 1);
  ASSERT_TRUE(game.Boot(0));
  WaitForScene(game, kBossLevel + 1);
  for (const float bonus : {3000.0f, 0.0f}) {
    const float coins = Coins();
    PlayFromTheMap(game, kBossLevel);
    PlayTheProof(game);
    const int kills = GameManager::Instance->curLevelKills;
    const float stars = bonus > 0.0f ? 25.0f * static_cast<float>(WinStars(game)) : 0.0f;
    EXPECT_FLOAT_EQ(Coins(), coins + 50.0f * static_cast<float>(kills) + bonus + stars);
    game.Seconds(1.5f);
    game.Click("Canvas/WinScreen/NextButton");
    WaitForScene(game, kBossLevel + 1);
  }
  EXPECT_EQ(platform::Store::GetInt("CUR_LEVEL_INDEX"), kBossLevel);
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

// A bonus level's proof keeps the runners it stops: replayed, it stops as many of as many, and earns three stars.
class BonusProofTest : public ::testing::TestWithParam<int> {};

TEST_P(BonusProofTest, TheProofStopsTheRunnersItsFileKeeps) {
  const int level = GetParam();
  LevelProof proof;
  std::string error;
  ASSERT_TRUE(proof.Load(LevelProof::FileOf("Level" + std::to_string(level)), error)) << error;
  Game game;
  ASSERT_TRUE(game.Boot(level));
  ASSERT_TRUE(LevelManager::Instance->isBonusLevel);
  PlayTheProof(game);
  const LevelProof::Runners played{LevelManager::Instance->Outcome().kills,
                                   static_cast<int>(LevelManager::Instance->Runners().size())};
  const std::string keep = "the proof keeps \"runners\": {\"stopped\": " + std::to_string(played.stopped) +
                           ", \"of\": " + std::to_string(played.of) + "}";
  ASSERT_TRUE(proof.StoppedRunners().has_value()) << keep;
  EXPECT_EQ(*proof.StoppedRunners(), played) << keep;
  EXPECT_EQ(WinStars(game), LevelStars::kMost);
}

INSTANTIATE_TEST_SUITE_P(BonusLevels, BonusProofTest, ::testing::Values(5, 15, 25),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

// Against a proof that stopped 9 of 12 (three quarters): the same share or better earns 3, two thirds of it 2.
TEST(LevelStarsTest, ABonusLevelsStarsFollowTheShareOfRunnersStopped) {
  const LevelProof::Runners proof{9, 12};
  struct Case {
    int stopped, runners, stars;
  };
  for (const Case& c : {Case{9, 12, 3}, Case{12, 16, 3}, Case{10, 12, 3}, Case{8, 12, 2}, Case{6, 12, 2},
                        Case{5, 12, 1}, Case{1, 30, 1}, Case{0, 12, 0}}) {
    EXPECT_EQ(LevelStars::ForRunners(c.stopped, c.runners, proof), c.stars) << c.stopped << " of " << c.runners;
  }
}

// A proof's runners that do not add up are refused, naming the file, the pointer and what was expected.
TEST(LevelStarsTest, AProofsRunnersMustAddUp) {
  const auto error = [](const char* runners) {
    const nlohmann::json root = nlohmann::json::parse(std::string(R"({"space": "level", "par": 0, "events": [], )") +
                                                      R"("runners": )" + runners + "}");
    LevelProof proof;
    std::string problem;
    return proof.Read(root, "bonus.json", problem) ? std::string("read") : problem;
  };
  EXPECT_EQ(error(R"({"stopped": 3, "of": 4})"), "read");
  EXPECT_EQ(error(R"({"stopped": 5, "of": 4})"),
            "bonus.json: /runners/stopped: expected the runners the proof stopped, from 0 to 4, found number 5");
  EXPECT_NE(error(R"({"stopped": 1})").find("bonus.json: /runners/of: expected"), std::string::npos);
  EXPECT_NE(error("7").find("bonus.json: /runners/of: expected"), std::string::npos);
}

// What a damaged store holds gives way to what the game can show, with one line, and is stored mended.
TEST(LevelStarsTest, DamagedStoredStarsAreMendedAndKeptWithinTheLevels) {
  testing_support::TestWorld world;
  struct Case {
    const char* stored;
    std::vector<int> read;
    const char* kept;
    bool warned;
  };
  for (const Case& c : {Case{"312", {3, 1, 2, 0}, "312", false}, Case{"3x9-", {3, 0, 0, 0}, "3000", true},
                        Case{"1111111", {1, 1, 1, 1}, "1111", true}, Case{"", {0, 0, 0, 0}, "", false}}) {
    platform::Store::DeleteAll();
    platform::Store::SetString(LevelStars::kStoredKey, c.stored);
    world.Log().Clear();
    EXPECT_EQ(LevelStars::Stored(4), c.read) << c.stored;
    EXPECT_EQ(platform::Store::GetString(LevelStars::kStoredKey), c.kept) << c.stored;
    EXPECT_EQ(world.Log().Contains("Stored LEVEL_STARS"), c.warned) << c.stored;
  }
  EXPECT_EQ(LevelStars::Record(4, 2, 2), 2);
  EXPECT_EQ(LevelStars::Record(4, 2, 1), 0) << "the best stays";
  EXPECT_EQ(LevelStars::Record(4, 9, 3), 0) << "no such level";
  EXPECT_EQ(platform::Store::GetString(LevelStars::kStoredKey), "002");
  platform::Store::DeleteAll();
}

}  // namespace
}  // namespace stars_tests
