// Every level of the build list is won by its proof in assets/proofs: the input the solver found, replayed frame
// for frame through the headless game from the level's first frame, with no more shots than the level gives.
// A level without a proof fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "flow/GameManager.h"
#include "level/LevelManager.h"
#include "platform/data/Assets.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/JsonFile.h"
#include "platform/ui/UIElementGroup.h"

namespace proof_tests {
namespace {

using Game = game_tests::HeadlessGame;

// Frames the game may take after the proof's last event to settle its win: the debris watch and the win delay.
constexpr float kSettleSeconds = 12.0f;

// Build indexes of the levels: every scene of the build list after the splash.
std::vector<int> Levels() {
  std::vector<int> levels;
  nlohmann::json list;
  std::string error;
  if (!platform::JsonFile::Read(platform::Assets::Root() / "build.json", list, error)) return levels;
  for (size_t i = 1; i < list["scenes"].size(); ++i) levels.push_back(static_cast<int>(i));
  return levels;
}

std::filesystem::path ProofFile(int level) {
  return platform::Assets::Root() / "proofs" / ("Level" + std::to_string(level) + ".json");
}

bool Won(Game& game) {
  return game.ManagerPart("Canvas/WinScreen").GetComponent<platform::UIElementGroup>()->IsVisible();
}

class ProofTest : public ::testing::TestWithParam<int> {};

TEST_P(ProofTest, TheLevelIsWonByItsProofWithinItsShots) {
  const int level = GetParam();
  const std::filesystem::path proof = ProofFile(level);
  ASSERT_TRUE(std::filesystem::exists(proof))
      << "level " << level << " has no proof; make one with: build/pathblast-solve " << level << " --out " << proof;
  Game game;
  platform::Random::InitState(1);  // the seed the solver played with
  std::string error;
  ASSERT_TRUE(game.input.LoadFile(proof, error)) << error;
  ASSERT_TRUE(game.Boot(level));
  const int shots = LevelManager::Instance->rocketsCount;
  const int lastFrame = game.input.LastFrame() + static_cast<int>(kSettleSeconds / game.frameTime);
  while (platform::Time::frameCount < lastFrame && !Won(game)) game.Frames(1);
  ASSERT_TRUE(Won(game)) << "enemies left: " << LevelManager::Instance->aliveEnemies.size();
  // A bonus level's rockets do not run out: it is won when its timer ends.
  if (!LevelManager::Instance->isBonusLevel) {
    EXPECT_LE(LevelManager::Instance->curRocketsLaunched, shots);
  }
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ProofTest, ::testing::ValuesIn(Levels()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace proof_tests
