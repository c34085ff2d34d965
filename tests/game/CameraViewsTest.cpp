// The camera-views scene as shipped: its buttons, pressed through the pointer, bring the kit camera to frame
// each view, by moving and, after the switch, by zooming.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "HeadlessGame.h"
#include "camera/TeskCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Screen.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Assets.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace camera_views_tests {
namespace {

using Game = game_tests::HeadlessGame;
using TeskUtilities::TeskCamera;
using TeskUtilities::TeskCameraView;
using Pivot = TeskCamera::Pivot;

// Framing is judged in screen pixels, so one tolerance fits near and far views alike.
constexpr float kPixels = 1.0f;

bool Any(Pivot pivot, std::initializer_list<Pivot> of) { return std::find(of.begin(), of.end(), pivot) != of.end(); }

// The view's rectangle seen through the camera: one side spans the screen, the other lies inside it (Envelope)
// or beyond it (FitInside), placed by the pivot. The camera faces the view, so the view's own left is on the
// screen's right.
void ExpectFramed(const platform::Camera& camera, const TeskCameraView& view) {
  const platform::Transform& area = view.GetTransform();
  // The view's local scale is its width and height, so half of it along each of its own axes
  // reaches an edge from the centre.
  const glm::vec3 halfWidth = area.Right() * (area.LocalScale().x / 2.0f);
  const glm::vec3 halfHeight = area.Up() * (area.LocalScale().y / 2.0f);
  // Starts inside out, with low at the largest value and high at the smallest, so the first corner
  // sets both.
  glm::vec2 low{std::numeric_limits<float>::max()}, high{-std::numeric_limits<float>::max()};
  for (const float x : {-1.0f, 1.0f}) {
    for (const float y : {-1.0f, 1.0f}) {
      const glm::vec2 corner{camera.WorldToScreenPoint(area.Position() + x * halfWidth + y * halfHeight)};
      low = glm::min(low, corner);
      high = glm::max(high, corner);
    }
  }
  const glm::vec2 screen{platform::Screen::width, platform::Screen::height};
  const glm::vec2 size = high - low;
  // Either side may be the one that spans the screen, depending on the two shapes. If both do, the
  // width counts as matched and the height is treated as the free side.
  const bool widthMatched = std::fabs(size.x - screen.x) < kPixels;
  // A failed ASSERT leaves this helper only, and the calling test goes on to its next view.
  ASSERT_TRUE(widthMatched || std::fabs(size.y - screen.y) < kPixels) << size.x << " × " << size.y;
  if (view.CoveringType() == TeskCamera::CoveringType::Envelope) {
    EXPECT_TRUE(size.x < screen.x + kPixels && size.y < screen.y + kPixels) << "the whole view is seen";
  } else {
    EXPECT_TRUE(size.x > screen.x - kPixels && size.y > screen.y - kPixels) << "the view covers the screen";
  }
  // Index of the side that does not span the screen: 1 is y when the width matched, 0 is x
  // otherwise. 1 - free is then the matched side.
  const int free = widthMatched ? 1 : 0;
  // Screen y grows upwards, so a top pivot puts the high edge on the screen's edge. For x it is
  // the left pivot that does so, because the view is seen mirrored. A pivot that names only the
  // matched side leaves both flags false and counts as centred.
  const bool toHigh = widthMatched ? Any(view.Pivot(), {Pivot::Top, Pivot::TopLeft, Pivot::TopRight})
                                   : Any(view.Pivot(), {Pivot::Left, Pivot::TopLeft, Pivot::BottomLeft});
  const bool toLow = widthMatched ? Any(view.Pivot(), {Pivot::Bottom, Pivot::BottomLeft, Pivot::BottomRight})
                                  : Any(view.Pivot(), {Pivot::Right, Pivot::TopRight, Pivot::BottomRight});
  // The free side's far edge on the screen's, its near edge on the screen's, or its middle on the screen's.
  const float placed = toHigh ? high[free] - screen[free] : toLow ? low[free] : low[free] + high[free] - screen[free];
  EXPECT_NEAR(placed, 0.0f, kPixels) << "placed by the pivot";
  EXPECT_NEAR(low[1 - free] + high[1 - free], screen[1 - free], kPixels) << "centred on the matched side";
}

// Takes the button's place from the laid-out canvas, so the same press works on each screen shape,
// and sends down and up at one point so that it counts as a click. It steps no frames; the caller
// has to run them for the camera to travel.
void Press(Game& game, const std::string& button) {
  platform::Object* object = game.world.Find("Canvas/SafeArea/Buttons/" + button);
  ASSERT_NE(object, nullptr) << button;
  const glm::vec2 at = object->GetComponent<platform::RectTransform>()->PivotScreenPosition();
  game.PointerOnScreen(Game::PointerKind::PointerDown, at);
  game.PointerOnScreen(Game::PointerKind::PointerUp, at);
}

TEST(CameraViewsTest, EachViewButtonBringsTheCameraToItsViewByMovingOrByZooming) {
  for (const glm::ivec2 screen : {glm::ivec2(1080, 1920), glm::ivec2(1080, 2400), glm::ivec2(1920, 1080)}) {
    SCOPED_TRACE(std::to_string(screen.x) + " × " + std::to_string(screen.y));
    // A new game for each shape, so the Fit switch is back at moving and the camera starts from
    // the scene's own placement.
    Game game(screen.x, screen.y);
    game.Scenes().LoadScene((platform::Assets::Root() / "scenes" / "CameraViews.json").string());
    // LoadScene only asks for the scene; it has to be processed here before the camera can be
    // looked up.
    game.Scenes().ProcessLoads();
    auto* camera = platform::FindObjectOfType<TeskCamera>();
    ASSERT_NE(camera, nullptr);
    game.Frames(2);
    const float sceneFieldOfView = camera->myCam->fieldOfView;
    // The scene opens on the Wide view, framed without any button pressed.
    ExpectFramed(*camera->myCam, game.world.Get<TeskCameraView>("Views/Wide"));

    // Wide comes last because the camera already stands there at the start; by then it has to
    // travel back from another view.
    for (const char* name : {"Tower", "Wall", "Above", "Wide"}) {
      SCOPED_TRACE(name);
      Press(game, name);
      // Gives the camera time to arrive before the framing is measured.
      game.Seconds(1.1f);
      ExpectFramed(*camera->myCam, game.world.Get<TeskCameraView>(std::string("Views/") + name));
      EXPECT_FLOAT_EQ(camera->myCam->fieldOfView, sceneFieldOfView) << "moving keeps the field of view";
    }

    Press(game, "Fit");
    EXPECT_EQ(game.world.Get<platform::Text>("Canvas/SafeArea/Buttons/Fit/Label").text, "FIT: ZOOM");
    const platform::Transform& tower = game.world.Find("Views/Tower")->GetTransform();
    // Measured before the press, while the camera still stands at the Wide view, as zooming is
    // expected to keep this distance.
    const float distance = glm::distance(camera->GetTransform().Position(), tower.Position());
    Press(game, "Tower");
    game.Seconds(1.1f);
    ExpectFramed(*camera->myCam, game.world.Get<TeskCameraView>("Views/Tower"));
    // Projects the camera's offset onto the tower's forward axis. The camera may slide sideways to
    // face the tower, but along that axis it must be as far away as it was in a straight line
    // before.
    EXPECT_NEAR(glm::dot(camera->GetTransform().Position() - tower.Position(), tower.Forward()), distance, 1e-3f)
        << "zooming keeps the distance along the view's axis";
    // From this distance the tower needs a narrower angle than the scene's, which shows that the
    // zoom did the framing.
    EXPECT_LT(camera->myCam->fieldOfView, sceneFieldOfView);
    EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
  }
}

}  // namespace
}  // namespace camera_views_tests
