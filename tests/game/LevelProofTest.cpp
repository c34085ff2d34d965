// A level's proof as a program reads it: its par, and its strokes as points of the level's drawing plane, from the
// first level's shipped proof and from a proof written by the solver's own writer.
#include "shared/LevelProof.h"

#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "level/LevelManager.h"
#include "player/Player.h"
#include "support/TestWorld.h"

namespace {

using Kind = LevelProof::ScriptEvent::Kind;
using Space = LevelProof::Space;

// The first stroke of the first level starts where the hero's stroke starts, the centre of his safe zone, on the
// plane the hero draws in: a hint can show it there at any screen shape.
TEST(LevelProof, TheFirstLevelsProofStartsAtTheHerosSafeZone) {
  LevelProof proof;
  std::string error;
  ASSERT_TRUE(proof.Load(LevelProof::FileOf("Level1"), error)) << error;
  EXPECT_EQ(proof.PointSpace(), Space::Level);
  EXPECT_EQ(proof.Par(), 1);
  const std::vector<std::vector<glm::vec2>> strokes = proof.Strokes();
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_GT(strokes.front().size(), 10u);
  game_tests::HeadlessGame game;
  ASSERT_TRUE(game.Boot(1));
  game.Frames(1);
  const Player* hero = LevelManager::Instance->Hero();
  ASSERT_TRUE(hero && hero->safeZoneCenter);
  const glm::vec2 centre(hero->safeZoneCenter->Position());
  EXPECT_NEAR(strokes.front().front().x, centre.x, 1e-4f);
  EXPECT_NEAR(strokes.front().front().y, centre.y, 1e-4f);
}

// Each press begins a shot; a release where the last move left the pointer adds no point; keys are no shots.
TEST(LevelProof, ASavedProofCountsItsParAndReadsBackItsStrokes) {
  const std::filesystem::path dir = testing_support::MakeTempDir("pathblast-proof");
  const std::vector<LevelProof::ScriptEvent> events = {
      {31, Kind::PointerDown, {-3, 1}, "", Space::Level}, {32, Kind::PointerMove, {0, 2}, "", Space::Level},
      {33, Kind::PointerUp, {0, 2}, "", Space::Level},    {40, Kind::Key, {}, "e"},
      {90, Kind::PointerDown, {-3, 1}, "", Space::Level}, {91, Kind::PointerUp, {4, 0.5f}, "", Space::Level}};
  std::string error;
  ASSERT_TRUE(LevelProof::Save(dir / "Level7.json", events, error)) << error;
  LevelProof proof;
  ASSERT_TRUE(proof.Load(dir / "Level7.json", error)) << error;
  EXPECT_EQ(proof.Par(), 2);
  EXPECT_EQ(proof.PointSpace(), Space::Level);
  EXPECT_EQ(proof.Events().size(), events.size());
  EXPECT_EQ(proof.Strokes(), (std::vector<std::vector<glm::vec2>>{{{-3, 1}, {0, 2}}, {{-3, 1}, {4, 0.5f}}}));
  std::filesystem::remove_all(dir);
}

}  // namespace
