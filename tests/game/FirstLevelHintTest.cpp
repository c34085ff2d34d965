// The first level teaches the stroke: the level's instructions are typed out, and the shooting zone's hint hand
// traces the level's guide line until the first press, its own caption standing aside. Later levels leave the hint
// alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "platform/data/Store.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "player/FirstStrokeGuide.h"
#include "player/Player.h"

namespace {

using Game = game_tests::HeadlessGame;
using PointerKind = Game::PointerKind;

constexpr const char* kHint = "Player/ZoneCanvas/ShootingZone/HandHint";
const std::string kHintCaption = "PRESS, DRAW, RELEASE";
const std::string kInstruction = "PRESS NEAR YOUR HERO\nAND DRAW THE ROCKET'S PATH";

class FirstLevelHintTest : public ::testing::Test {
 protected:
  // From the splash, as a player starts: frames until the stored level is the active scene.
  void StartUp(int storedIndex = 0, int storedNumber = 1) {
    if (storedIndex > 0) {
      platform::Store::SetInt("CUR_LEVEL_INDEX", storedIndex);
      platform::Store::SetInt("CUR_LEVEL_NUMBER", storedNumber);
    }
    ASSERT_TRUE(game.Boot(0));
    for (int frame = 0; frame < 600 && game.ActiveScene() != storedIndex + 1; ++frame) game.Frames(1);
    ASSERT_EQ(game.ActiveScene(), storedIndex + 1);
  }
  std::string HintText() { return game.world.Get<platform::Text>(std::string(kHint) + "/Text").text; }
  std::string InstructionText() {
    return game.ManagerPart("Canvas/SafeArea/Instructions/Panel/Text").GetComponent<platform::Text>()->text;
  }
  glm::vec2 Hand() {
    return game.world.Get<platform::RectTransform>(std::string(kHint) + "/Hand").PivotScreenPosition();
  }
  FirstStrokeGuide& Guide() { return game.world.Get<FirstStrokeGuide>(kHint); }

  Game game;
};

TEST_F(FirstLevelHintTest, TheInstructionIsTypedAndTheHandTracesAStrokeUntilTheFirstPress) {
  StartUp();
  // The lesson begins once the transition screen has handed the level over.
  for (int frame = 0; frame < 120 && !Guide().IsDemonstrating(); ++frame) game.Frames(1);
  ASSERT_TRUE(Guide().IsDemonstrating());
  EXPECT_TRUE(game.world.Get<platform::UIElement>(kHint).IsVisible());
  EXPECT_FALSE(game.world.Find(std::string(kHint) + "/Text")->ActiveSelf()) << "one text says what to do";
  std::vector<std::string> typed;
  std::vector<glm::vec2> hand;
  for (int frame = 0; frame < 150; ++frame) {
    game.Frames(1);
    if (typed.empty() || typed.back() != InstructionText()) typed.push_back(InstructionText());
    hand.push_back(Hand());
  }
  // Whatever showed before the first character, the text then grows a character at a time to the instruction.
  ASSERT_GE(typed.size(), kInstruction.size());
  const size_t first = typed.size() - kInstruction.size();
  for (size_t i = 0; i < kInstruction.size(); ++i) EXPECT_EQ(typed[first + i], kInstruction.substr(0, i + 1));
  float travelled = 0.0f;
  for (size_t i = 1; i < hand.size(); ++i) travelled += glm::distance(hand[i - 1], hand[i]);
  EXPECT_GT(travelled, 500.0f) << "the hand moves along the stroke";

  game.PointerOnScreen(PointerKind::PointerDown, {540.0f, 300.0f});
  EXPECT_FALSE(Guide().IsDemonstrating()) << "the first press ends the demonstration";
  const glm::vec2 after = Hand();
  game.Frames(30);
  EXPECT_EQ(Hand(), after) << "the hand rests";
  EXPECT_EQ(game.world.Get<platform::RectTransform>(std::string(kHint) + "/Hand").anchoredPosition,
            glm::vec2(70.0f, 0.0f))
      << "back at its place in the hint (Player.json)";
  EXPECT_TRUE(game.world.Find(std::string(kHint) + "/Text")->ActiveSelf()) << "beside its caption";
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

// Once the stroke has begun the level says how to fire, until the first rocket leaves; a player who has fired
// once is not told again.
class HowToFireTest : public FirstLevelHintTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HowToFireTest, TheFirstStrokeIsToldHowToFireOnlyUntilTheFirstLaunchEver) {
  const bool firedBefore = GetParam();
  if (firedBefore) platform::Store::SetInt("TUTORIAL_FIRST_LEVEL", 2);
  StartUp();
  game.Frames(60);
  platform::UIElement& bubble = game.world.Get<platform::UIElement>("TutorialCanvas/SafeArea/Bubble");
  const glm::vec3 hero = platform::FindObjectOfType<Player>()->GetTransform().Position() + glm::vec3(0, 1.2f, 0);
  game.Pointer(PointerKind::PointerDown, hero);
  for (int step = 1; step <= 12; ++step) game.Pointer(PointerKind::PointerMove, hero + glm::vec3(0.3f * step, 0.1f * step, 0));
  EXPECT_EQ(bubble.IsVisible(), !firedBefore);
  if (!firedBefore) {
    EXPECT_EQ(game.world.Get<platform::Text>("TutorialCanvas/SafeArea/Bubble/Text").text, "LIFT YOUR FINGER TO FIRE");
  }
  game.Pointer(PointerKind::PointerUp, hero + glm::vec3(3.6f, 1.2f, 0));
  game.Seconds(1.0f);
  EXPECT_FALSE(bubble.IsVisible());
  EXPECT_EQ(platform::Store::GetInt("TUTORIAL_FIRST_LEVEL"), 2);
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

INSTANTIATE_TEST_SUITE_P(Players, HowToFireTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "FiredBefore" : "FirstStart");
                         });

TEST_F(FirstLevelHintTest, ALaterLevelLeavesTheHintUntypedAndTheHandHome) {
  StartUp(3, 4);
  game.Frames(90);
  EXPECT_FALSE(Guide().IsDemonstrating());
  EXPECT_EQ(HintText(), kHintCaption);
  EXPECT_FALSE(game.world.Get<platform::UIElement>(kHint).IsVisible()) << "the level's instructions take its place";
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

}  // namespace
