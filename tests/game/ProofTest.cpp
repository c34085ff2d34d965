// Every level of the build list is won by its proof in assets/proofs: the input the solver found, replayed frame
// for frame through the headless game from the level's first frame, with no more shots than the level gives and
// the par the proof states, at the screen shapes of a phone, a tall phone and a landscape screen, and however the
// level was reached: opened on its own, or loaded through the game's own flow from the level before it. Every
// point of the proof lies on the screen at each shape, where a finger can reach it. A level without a proof fails
// here.
//
// A proof's strokes are points of the level's plane and its drags shares of the screen, so the shape changes only
// where they fall on the screen: which screen controls lie under them and whether they are on it. The flow changes
// what the physics world holds and when its steps fall, whatever the shape. So every level is replayed directly at
// each shape, and through the flow at the phone's shape only: the other pairs would repeat what these show.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "HeadlessGame.h"
#include "flow/GameManager.h"
#include "level/LevelManager.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UIElementGroup.h"
#include "shared/LevelProof.h"

namespace proof_tests {
namespace {

using Game = game_tests::HeadlessGame;

// Frames the game may take after the proof's last event to settle its win: the debris watch and the win delay.
constexpr float kSettleSeconds = 12.0f;

using Shape = glm::ivec2;
constexpr Shape kPhone = LevelProof::kScreens.front();

// Build indexes of the levels: every scene of the build list after the splash.
std::vector<int> Levels() {
  std::vector<int> levels;
  nlohmann::json list;
  std::string error;
  if (!platform::JsonFile::Read(platform::Assets::Root() / "build.json", list, error)) return levels;
  for (size_t i = 1; i < list["scenes"].size(); ++i) levels.push_back(static_cast<int>(i));
  return levels;
}

bool Won(Game& game) {
  return game.ManagerPart("Canvas/WinScreen").GetComponent<platform::UIElementGroup>()->IsVisible();
}

enum class Start { Direct, FromThePreviousLevel };

using Case = std::tuple<int, Start, Shape>;

std::string Name(const ::testing::TestParamInfo<Case>& info) {
  const auto& [level, start, shape] = info.param;
  return "Level" + std::to_string(level) + (start == Start::Direct ? "" : "FromThePreviousLevel") + "At" +
         std::to_string(shape.x) + "x" + std::to_string(shape.y);
}

void PrintTo(const Case& test, std::ostream* out) {
  const auto& [level, start, shape] = test;
  *out << "level " << level << (start == Start::Direct ? " opened directly" : " reached from the one before")
       << " at " << shape.x << "x" << shape.y;
}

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

bool OnScreen(glm::vec2 point, const Shape& shape) {
  return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(shape.x) &&
         point.y < static_cast<float>(shape.y);
}

class ProofTest : public ::testing::TestWithParam<Case> {};

TEST_P(ProofTest, TheLevelIsWonByItsProofWithinItsShots) {
  const auto [level, start, shape] = GetParam();
  const std::filesystem::path file = LevelProof::FileOf("Level" + std::to_string(level));
  ASSERT_TRUE(std::filesystem::exists(file))
      << "level " << level << " has no proof; make one with: build/pathblast-solve " << level << " --out " << file;
  LevelProof proof;
  std::string error;
  ASSERT_TRUE(proof.Load(file, error)) << error;
  EXPECT_EQ(proof.Par(), LevelProof::ShotsIn(proof.Events())) << file;
  Game game(shape.x, shape.y);
  platform::Random::InitState(1);  // the seed the solver played with
  // The proof counts its frames from the level's first one.
  int loadedAfter = 0;
  if (start == Start::Direct) {
    ASSERT_TRUE(game.Boot(level));
  } else {
    loadedAfter = ReachThroughTheFlow(game, level);
    ASSERT_GE(loadedAfter, 0) << "level " << level << " was not reached from the one before it";
  }
  ASSERT_TRUE(game.input.LoadFile(file, error, loadedAfter)) << error;
  const int shots = LevelManager::Instance->rocketsCount;
  const int lastFrame = game.input.LastFrame() + static_cast<int>(kSettleSeconds / game.frameTime);
  int offScreenAt = -1;
  while (platform::Time::frameCount < lastFrame && !Won(game)) {
    game.Frames(1);
    const bool touched = platform::Input::GetPointerHeld() || platform::Input::GetPointerUp();
    if (offScreenAt < 0 && touched && !OnScreen(platform::Input::PointerPosition(), shape)) {
      offScreenAt = platform::Time::frameCount - loadedAfter;
    }
  }
  EXPECT_EQ(offScreenAt, -1) << "the proof's pointer leaves the screen on its frame " << offScreenAt;
  ASSERT_TRUE(Won(game)) << "enemies left: " << LevelManager::Instance->Outcome().enemiesLeft;
  // A bonus level's rockets do not run out: it is won when its timer ends.
  if (!LevelManager::Instance->isBonusLevel) {
    EXPECT_LE(LevelManager::Instance->Outcome().rocketsLaunched, shots);
  }
  EXPECT_LE(LevelManager::Instance->Outcome().rocketsLaunched, proof.Par());
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

// Where every body of the level stands once the proof of `level` has played out at a screen shape.
std::vector<glm::vec3> WhereTheBodiesRest(int level, const Shape& shape) {
  Game game(shape.x, shape.y);
  platform::Random::InitState(1);
  std::vector<glm::vec3> positions;
  std::string error;
  if (!game.Boot(level) || !game.input.LoadFile(LevelProof::FileOf("Level" + std::to_string(level)), error)) {
    ADD_FAILURE() << "level " << level << " " << error;
    return positions;
  }
  game.Frames(game.input.LastFrame() + static_cast<int>(kSettleSeconds / game.frameTime));
  std::vector<platform::RigidBody*> bodies;
  platform::FindObjectsOfType(bodies);
  for (const platform::RigidBody* body : bodies) positions.push_back(body->GetTransform().Position());
  return positions;
}

// The hero reads a proof's points of the plane as they are, not back through the screen, where they would come out
// a rounding apart at each shape: a blast among loose bricks makes any such difference a different heap, and in time
// a different outcome. So the level ends bit for bit alike at every shape.
TEST(ProofsAtEveryShape, TheLevelEndsBitForBitAlike) {
  const int level = 13;  // a tower of loose bricks, blasted from above
  const std::vector<glm::vec3> onThePhone = WhereTheBodiesRest(level, kPhone);
  ASSERT_FALSE(onThePhone.empty());
  for (const Shape& shape : LevelProof::kScreens) {
    EXPECT_EQ(WhereTheBodiesRest(level, shape), onThePhone) << shape.x << "x" << shape.y;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ProofTest,
                         ::testing::Combine(::testing::ValuesIn(Levels()), ::testing::Values(Start::Direct),
                                            ::testing::ValuesIn(LevelProof::kScreens)),
                         Name);
INSTANTIATE_TEST_SUITE_P(ThroughTheFlow, ProofTest,
                         ::testing::Combine(::testing::ValuesIn(Levels()),
                                            ::testing::Values(Start::FromThePreviousLevel), ::testing::Values(kPhone)),
                         Name);

}  // namespace
}  // namespace proof_tests
