// The kits scene, played as a player would: every button pressed through scripted input, the joystick, the pan, the
// pull and a hover, on the headless phone screen, without one error line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HeadlessGame.h"
#include "casualkit/TeskCurrencyManager.h"
#include "gallery/HoverNotice.h"
#include "gallery/KitsModes.h"
#include "gallery/SpringPull.h"
#include "gallery/WeightedHistogram.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Assets.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementGroup.h"

namespace {

using Game = game_tests::HeadlessGame;
using PointerKind = Game::PointerKind;

class KitsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Scenes().LoadScene((platform::Assets::Root() / "scenes" / "Kits.json").string());
    // The active scene can be checked only after ProcessLoads has carried out the requested load.
    game.Scenes().ProcessLoads();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is pressed in a
    // scene that did not load.
    ASSERT_EQ(game.Scenes().GetActiveScene().Name(), "Kits") << game.Errors();
    game.Frames(2);
  }
  glm::vec2 At(const std::string& path) {
    return game.world.Get<platform::RectTransform>(path).PivotScreenPosition();
  }
  void Press(const std::string& path) {
    const glm::vec2 at = At(path);
    game.PointerOnScreen(PointerKind::PointerDown, at);
    game.PointerOnScreen(PointerKind::PointerUp, at);
  }
  // A press in the world, dragged by `by` pixels over `steps` frames, held there for a while and released.
  void Drag(glm::vec2 from, glm::vec2 by, int steps = 20) {
    game.PointerOnScreen(PointerKind::PointerDown, from);
    // Counting from 1 puts the first move already off the press point and the last one exactly on
    // from + by. A drag of 120 pixels in 20 steps moves 6 pixels a step.
    for (int i = 1; i <= steps; ++i) {
      game.PointerOnScreen(PointerKind::PointerMove, from + by * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    game.Frames(20);
    game.PointerOnScreen(PointerKind::PointerUp, from + by);
  }
  glm::vec2 ScreenOf(const std::string& object) {
    const glm::vec3 screen =
        platform::Camera::Main()->WorldToScreenPoint(game.world.Find(object)->GetTransform().Position());
    return {screen.x, screen.y};
  }
  int Gems() { return TeskCasualGameKit::TeskCurrencyManager::Instance->GetCurrencyValue(0); }
  std::string Text(const std::string& path) { return game.world.Get<platform::Text>(path).text; }

  Game game;
};

TEST_F(KitsSceneTest, EveryButtonAndGestureDoesItsPartWithoutAnError) {
  // Currency: a feed from its button, a counted gain, payments down to the popup.
  EXPECT_EQ(Gems(), 120);
  // The feed is worth 35 gems, so 120 becomes 155. The balance changes at once while the number in
  // the header follows later, hence the wait before its text is read.
  Press("Canvas/Currency/Feed");
  EXPECT_EQ(Gems(), 155);
  game.Seconds(2.5f);
  EXPECT_EQ(Text("Canvas/Header/Bar/Number"), "155");
  Press("Canvas/Currency/Count");
  // The counted gain and four payments together take 155 down to 15. The fifth payment is refused:
  // the balance stays at 15 and the popup opens instead.
  for (int i = 0; i < 4; ++i) Press("Canvas/Currency/Spend");
  EXPECT_EQ(Gems(), 15);
  auto& popup = game.world.Get<platform::UIElementGroup>("Canvas/Popup");
  EXPECT_FALSE(popup.IsVisible());
  Press("Canvas/Currency/Spend");
  EXPECT_EQ(Gems(), 15);
  EXPECT_TRUE(popup.IsVisible());
  game.Seconds(0.5f);
  Press("Canvas/Popup/Close");
  EXPECT_FALSE(popup.IsVisible());
  game.Seconds(1.5f);
  EXPECT_EQ(Text("Canvas/Header/Bar/Number"), "15");

  // The typewriters, restarted through the relayed click; the histogram's draws.
  game.Seconds(4.0f);
  // The typed text is copied before the restart, so that the shorter text 0.8 seconds later can be
  // measured against it.
  const std::string typed = Text("Canvas/Typing/Text");
  Press("Canvas/Typing/Again");
  game.Seconds(0.8f);
  EXPECT_LT(Text("Canvas/Typing/Text").size(), typed.size()) << "typing again from the first letter";
  auto& histogram = game.world.Get<WeightedHistogram>("KitsDemo");
  EXPECT_EQ(histogram.Draws(), 100);
  Press("Canvas/Histogram/Draw");
  game.Seconds(1.0f);
  EXPECT_EQ(histogram.Draws(), 200);
  // Only the order of the two counts is checked, since 200 draws need not hit the ratio of four
  // exactly.
  EXPECT_GT(histogram.Counts()[0], histogram.Counts()[5]) << "1 is drawn four times as often as 6";

  // The world: roll the ball, pan the camera, pull the spring, hover the crate.
  auto& modes = game.world.Get<KitsModes>("KitsDemo");
  EXPECT_EQ(modes.Current(), KitsModes::Mode::Move);
  // The mode decides what a drag does, so Move has to be current for this one to reach the ball.
  // The start position is copied first for the comparison.
  const glm::vec3 ball = game.world.Find("Ball")->GetTransform().Position();
  Drag(ScreenOf("Ball"), {120.0f, 0.0f});
  EXPECT_GT(game.world.Find("Ball")->GetTransform().Position().x, ball.x + 0.3f);

  Press("Canvas/Modes/Pan");
  EXPECT_EQ(modes.Current(), KitsModes::Mode::Pan);
  const glm::vec3 camera = platform::Camera::Main()->GetTransform().Position();
  // Dragging to the left has to move the camera to the right, which carries the picture along with
  // the pointer.
  Drag({540.0f, 1000.0f}, {-200.0f, 0.0f});
  EXPECT_GT(platform::Camera::Main()->GetTransform().Position().x, camera.x + 0.5f) << "the scene follows the finger";

  Press("Canvas/Modes/Pull");
  auto& spring = game.world.Get<SpringPull>("KitsDemo");
  // The knob moves once it is pulled, so its screen point is taken before the press and the later
  // points are offsets from it. The twentieth move is off by (200, -80), the same place as the
  // release.
  const glm::vec2 top = ScreenOf("Spring/Paddle/Knob");
  game.PointerOnScreen(PointerKind::PointerDown, top);
  for (int i = 1; i <= 20; ++i) game.PointerOnScreen(PointerKind::PointerMove, top + glm::vec2(10.0f * i, -4.0f * i));
  game.Frames(20);
  EXPECT_TRUE(spring.IsGrabbed());
  EXPECT_LT(spring.Angle(), -0.3f) << "leaning after the pointer, to +x";
  game.PointerOnScreen(PointerKind::PointerUp, top + glm::vec2(200.0f, -80.0f));
  game.Seconds(4.0f);
  EXPECT_NEAR(spring.Angle(), 0.0f, 0.05f) << "sprung back upright";

  game.PointerOnScreen(PointerKind::PointerMove, ScreenOf("Crate"));
  game.Frames(1);
  EXPECT_TRUE(game.world.Get<HoverNotice>("Crate").IsHovered());
  EXPECT_EQ(game.world.Get<platform::TextMesh>("Crate/Label").text, "CRATE");

  // Read before Back is pressed, so the count covers the kits scene and not the loading of the
  // gallery.
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
  Press("Canvas/Header/Back");
  game.Frames(2);
  EXPECT_EQ(game.Scenes().GetActiveScene().Name(), "Gallery");
}

}  // namespace
