// Every level of the build list is won by its proof in assets/proofs: the input the solver found, replayed frame
// for frame through the headless game from the level's first frame, with no more shots than the level gives,
// however the level was reached: opened on its own, or loaded through the game's own flow from the level before it.
// A level without a proof fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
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

enum class Start { Direct, FromThePreviousLevel };

std::string Name(Start start) { return start == Start::Direct ? "" : "FromThePreviousLevel"; }
void PrintTo(Start start, std::ostream* out) { *out << (start == Start::Direct ? "Direct" : Name(start)); }

// The level loaded through the game's flow, as a player reaches it: the splash loads the stored first level; any
// other is loaded by NEXT's own call on the level before it, behind the scene loader's transition, with the game
// manager, the random state and the physics world carried over. The frame after which the level was built: its
// first frame follows.
int ReachThroughTheFlow(Game& game, int level) {
  if (!game.Boot(level - 1)) return -1;
  if (level > 1) {
    game.Frames(1);
    GameManager::Instance->LoadNextLevel();
  }
  const int lastFrame = platform::Time::frameCount + static_cast<int>(kSettleSeconds / game.frameTime);
  while (game.ActiveScene() != level && platform::Time::frameCount < lastFrame) game.Frames(1);
  return game.ActiveScene() == level ? platform::Time::frameCount : -1;
}

class ProofTest : public ::testing::TestWithParam<std::tuple<int, Start>> {};

TEST_P(ProofTest, TheLevelIsWonByItsProofWithinItsShots) {
  const auto [level, start] = GetParam();
  const std::filesystem::path proof = ProofFile(level);
  ASSERT_TRUE(std::filesystem::exists(proof))
      << "level " << level << " has no proof; make one with: build/pathblast-solve " << level << " --out " << proof;
  Game game;
  platform::Random::InitState(1);  // the seed the solver played with
  // The proof counts its frames from the level's first one.
  int loadedAfter = 0;
  if (start == Start::Direct) {
    ASSERT_TRUE(game.Boot(level));
  } else {
    loadedAfter = ReachThroughTheFlow(game, level);
    ASSERT_GE(loadedAfter, 0) << "level " << level << " was not reached from the one before it";
  }
  std::string error;
  ASSERT_TRUE(game.input.LoadFile(proof, error, loadedAfter)) << error;
  const int shots = LevelManager::Instance->rocketsCount;
  const int lastFrame = game.input.LastFrame() + static_cast<int>(kSettleSeconds / game.frameTime);
  while (platform::Time::frameCount < lastFrame && !Won(game)) game.Frames(1);
  ASSERT_TRUE(Won(game)) << "enemies left: " << LevelManager::Instance->Outcome().enemiesLeft;
  // A bonus level's rockets do not run out: it is won when its timer ends.
  if (!LevelManager::Instance->isBonusLevel) {
    EXPECT_LE(LevelManager::Instance->Outcome().rocketsLaunched, shots);
  }
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ProofTest,
                         ::testing::Combine(::testing::ValuesIn(Levels()),
                                            ::testing::Values(Start::Direct, Start::FromThePreviousLevel)),
                         [](const ::testing::TestParamInfo<std::tuple<int, Start>>& info) {
                           return "Level" + std::to_string(std::get<0>(info.param)) + Name(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace proof_tests
