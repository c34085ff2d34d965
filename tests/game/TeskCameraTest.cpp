/*
 * Loads small scenes with a kit camera and checks where it ends up, which way it faces and its
 * field of view. The framing tables cover the view taken on creation; the later tests send view
 * changes, shakes and flashes through the static hub and step frames to follow them. Throughout,
 * `normalPos` is the rest position that view changes move, and a shake shows as the difference
 * between it and the actual position. The last tests put the kit's hub beside the game's own, and
 * check that requests reach living cameras and no others. Screen size is global state that must be
 * set before a scene loads, because framing depends on its shape.
 */
#include "camera/CameraEffects.h"
#include "camera/TeskCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameFixtures.h"
#include "camera/Cam.h"
#include "camera/GlobalCamMan.h"
#include "camera/TeskGlobalCamMan.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;
using TeskUtilities::TeskCamera;
using TeskUtilities::TeskCameraView;
using KitHub = TeskUtilities::GlobalCamMan;

// Expected positions are written to four decimals, so they can be matched closely but not exactly.
constexpr float kPositionTolerance = 1e-3f;
constexpr float kFoVTolerance = 1e-3f;
const glm::vec3 kStart{1, 2, -3};
// Where an Envelope, Center, Pos change to "Side View" (4 × 3 at (30, 2, 10), facing +x) ends on a 16:9 screen.
const glm::vec3 kSideTarget{32.5981f, 2, 10};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = kPositionTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The fixture's kit camera starts at (1, 2, -3) turned 45° away, so every change has to turn it. "View" is 20 × 10
// at (0, 5, 10) facing -z; "Side View" is 4 × 3 at (30, 2, 10) facing +x.
class TeskCameraTest : public ::testing::Test {
 protected:
  // The screen size outlives the fixture, so it is put back here for whatever test runs next.
  ~TeskCameraTest() override { platform::Screen::SetSize(1080, 1920); }

  static json Scene(const json& view, const json& camera, glm::vec3 cameraPosition) {
    json scene = game_fixtures::Json("kitcam_level");
    // `update` replaces whole top-level keys, so a `view` that brings "components" takes the place
    // of the object's entire component list.
    game_fixtures::Node(scene, "View").update(view);
    json& node = game_fixtures::Node(scene, "KitCamera");
    node["position"] = {cameraPosition.x, cameraPosition.y, cameraPosition.z};
    node["rotation"] = {0, 45, 0};
    // The TeskCamera has to stay the second component of the fixture's node, since it is found by
    // position.
    node["components"][1].update(camera);
    return scene;
  }
  // `view` adds to the object "View", `camera` to the TeskCamera's fields.
  TeskCamera& Load(glm::ivec2 screen, const json& view, const json& camera, glm::vec3 cameraPosition = kStart) {
    // Set ahead of the load, as the camera frames its initial view while it is being created.
    platform::Screen::SetSize(screen.x, screen.y);
    // The counter gives each load within a test its own scene name.
    EXPECT_TRUE(world.Load(Scene(view, camera, cameraPosition), "kitcam" + std::to_string(++curLoads) + ".json"));
    return world.Get<TeskCamera>("KitCamera");
  }
  TeskCamera& LoadDefault() { return Load({1920, 1080}, json::object(), json::object()); }

  glm::vec3 Position() { return world.Find("KitCamera")->GetTransform().Position(); }
  glm::vec3 Forward() { return world.Find("KitCamera")->GetTransform().Forward(); }
  float FieldOfView() { return world.Get<platform::Camera>("KitCamera").fieldOfView; }
  const TeskCameraView& View(const std::string& name) { return world.Get<TeskCameraView>(name); }

  testing_support::TestWorld world;
  int curLoads = 0;
};

// One framing to check: `cameraPosition` is where the camera stands before it takes the view,
// while `position`, `fieldOfView` and `forward` are the results expected after it.
struct FramingCase {
  const char* what;
  glm::ivec2 screen;
  json view;    // fields of the object "View" and of its TeskCameraView
  json camera;  // fields of the TeskCamera
  glm::vec3 cameraPosition;
  glm::vec3 position;
  float fieldOfView;
  glm::vec3 forward;
  bool notDeveloped;
};

// Yields a "components" array with a single TeskCameraView, which is all the object "View" then
// carries.
json Marker(const char* covering, const char* pivot) {
  return {{"components", {{{"type", "TeskCameraView"}, {"coveringType", covering}, {"pivot", pivot}}}}};
}

TEST_F(TeskCameraTest, CreationTakesTheInitialViewAtOnceForTheScreenShape) {
  const json move = {{"camAdaptionType", "Pos"}};
  const json zoom = {{"camAdaptionType", "FoV"}};
  const glm::vec3 alongZ{0, 0, 1};
  // For the 20 × 10 view on 16:9, width decides: 10 / (tan 30° × 16/9) = 9.7428, so z = 10 -
  // 9.7428 = 0.2572. Bottom lines up the lower edges, and half the visible height there is 5.625,
  // hence y. Zooming from kStart keeps the distance √179 = 13.3791, giving z = -3.3791 and 2 ·
  // atan(10 / 13.3791 / (16/9)) = 45.6069°. On the 2.5 screen height decides, and the visible half
  // width of 12.5 against the view's 10 shifts x by -2.5.
  const std::vector<FramingCase> cases = {
      {"16:9 envelope, centre, move", {1920, 1080}, Marker("Envelope", "Center"), move, kStart, {0, 5, 0.2572f}, 60,
       alongZ, false},
      {"16:9 envelope, bottom, move", {1920, 1080}, Marker("Envelope", "Bottom"), move, kStart, {0, 5.625f, 0.2572f},
       60, alongZ, false},
      {"16:9 envelope, centre, zoom on the view's axis", {1920, 1080}, Marker("Envelope", "Center"), zoom, {0, 5, 0},
       {0, 5, 0}, 58.7155f, alongZ, false},
      {"16:9 envelope, centre, zoom keeps the straight-line distance", {1920, 1080}, Marker("Envelope", "Center"), zoom,
       kStart, {0, 5, -3.3791f}, 45.6069f, alongZ, false},
      // The camera faces the view, so the view's own left (-R = +x here) is on the screen's right.
      {"2.5 envelope, left, move", {2500, 1000}, Marker("Envelope", "Left"), move, kStart, {-2.5f, 5, 1.3397f}, 60,
       alongZ, false},
      {"16:9 fit inside, left, move: kept in place, still turned", {1920, 1080}, Marker("FitInside", "Left"), move,
       kStart, kStart, 60, alongZ, true},
      {"16:9 fit inside, left, zoom: kept in place, still zoomed", {1920, 1080}, Marker("FitInside", "Left"), zoom,
       kStart, kStart, 40.9832f, alongZ, true},
      {"a view facing +x puts the camera on its axis", {1920, 1080}, json::object(),
       {{"initialView", "Side View"}, {"camAdaptionType", "Pos"}}, kStart, kSideTarget, 60, {-1, 0, 0}, false},
  };
  for (const FramingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The message is counted for each case, so lines from earlier loads have to go before this
    // one.
    world.Log().Clear();
    TeskCamera& camera = Load(c.screen, c.view, c.camera, c.cameraPosition);
    ExpectNear(Position(), c.position);
    EXPECT_NEAR(FieldOfView(), c.fieldOfView, kFoVTolerance);
    ExpectNear(Forward(), c.forward, 1e-5f);
    // Compared exactly: without a shake the camera stands on its rest position, not merely close
    // to it.
    EXPECT_EQ(camera.normalPos, Position());
    EXPECT_EQ(world.Log().Count("FitInside is not developed yet!"), c.notDeveloped ? 1 : 0);
  }
}

// A camera standing on the view's centre has no distance to zoom from, and a side of 0 nothing to match.
TEST_F(TeskCameraTest, AViewAtTheCameraOrWithoutASideStillFramesToDefinedValues) {
  const json move = {{"camAdaptionType", "Pos"}};
  const json zoom = {{"camAdaptionType", "FoV"}};
  const glm::vec3 atView{0, 5, 10};
  const glm::vec3 alongZ{0, 0, 1};
  // json copies by value, so each variant can get its own scale without changing the others. The
  // scale is the view's width and height.
  json noWidth = Marker("Envelope", "Center"), noHeight = noWidth, noSize = noWidth;
  noWidth["scale"] = {0, 10, 1};
  noHeight["scale"] = {20, 0, 1};
  noSize["scale"] = {0, 0, 1};
  // With no width, the height alone gives 5 / tan 30° = 8.6603 and z = 1.3397, or 2 · atan(5 / 10)
  // = 53.1301° when zooming from 10 away. With neither side, the camera still moves onto the axis
  // but keeps its distance of 13.3791, hence z = -3.3791.
  const std::vector<FramingCase> cases = {
      {"zooming from the view's centre keeps the field of view", {1920, 1080}, json::object(), zoom, atView, atView, 60,
       alongZ, false},
      {"without a width the height is matched", {1920, 1080}, noWidth, move, kStart, {0, 5, 1.3397f}, 60, alongZ,
       false},
      {"without a height the width is matched", {1920, 1080}, noHeight, move, kStart, {0, 5, 0.2572f}, 60, alongZ,
       false},
      {"without a width, zooming matches the height", {1920, 1080}, noWidth, zoom, {0, 5, 0}, {0, 5, 0}, 53.1301f,
       alongZ, false},
      {"without a size the distance and field of view stay", {1920, 1080}, noSize, move, kStart, {0, 5, -3.3791f}, 60,
       alongZ, false},
      {"without a size, at the centre, zooming", {1920, 1080}, noSize, zoom, atView, atView, 60, alongZ, false},
  };
  for (const FramingCase& c : cases) {
    SCOPED_TRACE(c.what);
    Load(c.screen, c.view, c.camera, c.cameraPosition);
    const glm::vec3 position = Position();
    // A distance or side of 0 used as a divisor would give infinity or NaN, which would spread
    // into the transform.
    ASSERT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
    ASSERT_TRUE(std::isfinite(FieldOfView()));
    ExpectNear(position, c.position);
    EXPECT_NEAR(FieldOfView(), c.fieldOfView, kFoVTolerance);
    ExpectNear(Forward(), c.forward, 1e-5f);
  }
  EXPECT_FALSE(world.Log().ContainsError(""));
}

TEST_F(TeskCameraTest, AChangeOfAMillisecondOrLessIsAppliedAtOnceWhateverTheDelay) {
  for (const float duration : {0.001f, 0.0f, -1.0f}) {
    SCOPED_TRACE(duration);
    LoadDefault();
    // The second argument is the delay and the third the duration. The two-second delay would hold
    // the camera still here if it were honoured.
    KitHub::ChangeView(View("Side View"), 2.0f, duration);
    ExpectNear(Position(), kSideTarget);
    ExpectNear(Forward(), {-1, 0, 0}, 1e-5f);
    // 150 frames are 2.5 s, long enough for a change wrongly left waiting on the delay to show
    // itself.
    world.Frames(150);
    ExpectNear(Position(), kSideTarget);
  }
}

// Progress along the straight line from `from` to `to`, 0 at the start and 1 on arrival.
float Progress(glm::vec3 from, glm::vec3 to, glm::vec3 at) {
  // Projects `at` onto the line, so sideways distance does not count: from (0, 0, 0) to (4, 0, 0),
  // the point (1, 5, 0) gives 4 / 16 = 0.25. The result is not clamped, so an overshoot exceeds 1.
  // The two ends must differ, or the division is by zero.
  return glm::dot(at - from, to - from) / glm::dot(to - from, to - from);
}

TEST_F(TeskCameraTest, ADelayedChangeWaitsThenEasesInAndOutAndEndsExactlyOnTarget) {
  TeskCamera& camera = LoadDefault();
  const glm::vec3 start = Position();
  const glm::quat startRotation = camera.GetTransform().Rotation();
  KitHub::ChangeView(View("Side View"), 1.0f, 2.0f);
  // At 60 frames a second the delay ends at frame 60 and the change at frame 180; the checks fall
  // at frames 58, 66, 120 and 182.
  world.Frames(58);
  EXPECT_EQ(Position(), start) << "still through the delay";
  EXPECT_EQ(camera.GetTransform().Rotation(), startRotation);
  world.Frames(8);  // just past the delay: the ease-in has barely begun
  const float early = Progress(start, kSideTarget, Position());
  EXPECT_GT(early, 0.0f);
  // Six of 120 frames have passed. Steady motion would already be at 0.05, so this bound tells the
  // easing from a straight run.
  EXPECT_LT(early, 0.02f);
  world.Frames(54);  // half of the two seconds
  EXPECT_NEAR(Progress(start, kSideTarget, Position()), 0.5f, 0.03f);
  world.Frames(62);
  // Exact equality shows that the last step lands on the target itself and leaves no remainder of
  // the easing.
  EXPECT_EQ(Position(), camera.normalPos);
  ExpectNear(Position(), kSideTarget);
  ExpectNear(Forward(), {-1, 0, 0}, 1e-5f);
  const glm::vec3 end = Position();
  world.Frames(30);
  EXPECT_EQ(Position(), end) << "nothing moves after the end";
}

// Pairs a view change with a shake that overlaps it in a different way each time.
struct ShakeCase {
  const char* what;
  float changeDuration;  // of the view change, requested at frame 0
  int shakeFrame;        // when the shake is requested, in frames from the change (negative: before it)
  float shakeDuration;
};

// The rest follows every change, so a shake always ends on the view it is in, and a shake and an eased change
// under way together add up instead of fighting over the position.
TEST_F(TeskCameraTest, AShakeSettlesOnTheViewTheCameraChangedTo) {
  constexpr float kPower = 0.3f;
  const std::vector<ShakeCase> cases = {
      {"shake after an immediate change", 0.0f, 10, 0.2f},
      {"shake inside an eased change", 1.0f, 10, 0.3f},
      {"shake outlasting an eased change", 0.3f, 5, 1.0f},
      {"change during a shake", 0.5f, -10, 0.4f},
  };
  for (const ShakeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TeskCamera& camera = LoadDefault();
    const glm::vec3 start = Position();
    float lastProgress = 0.0f;
    // The change comes at frame 0, and the 20 frames before it leave room for a shake requested
    // earlier. The latest effect in the table ends near frame 65, so by frame 90 everything has
    // settled.
    for (int frame = -20; frame < 90; ++frame) {
      if (frame == 0) KitHub::ChangeView(View("Side View"), 0.0f, c.changeDuration);
      if (frame == c.shakeFrame) KitHub::Shake(kPower, c.shakeDuration);
      world.Frames(1);
      // Measured on the rest and not on the actual position, which the shake throws back and
      // forth.
      const float progress = Progress(start, kSideTarget, camera.normalPos);
      EXPECT_GE(progress, lastProgress) << "the rest never goes back, frame " << frame;
      lastProgress = progress;
      // The shake is bounded on each axis separately, so the largest component is compared with
      // the power, not the vector's length.
      const glm::vec3 offset = glm::abs(Position() - camera.normalPos);
      EXPECT_LE(std::max({offset.x, offset.y, offset.z}), kPower) << "frame " << frame;
      // The shake's last frame is left out, as the camera may already be back at rest by then. A
      // shake of 0.2 s asked for at frame 10 lasts 12 frames and must show in frames 10 to 20.
      const bool shaking = frame >= c.shakeFrame && frame < c.shakeFrame + std::lround(c.shakeDuration * 60.0f) - 1;
      EXPECT_TRUE(!shaking || offset != glm::vec3(0.0f)) << "the shake shows, frame " << frame;
    }
    ExpectNear(camera.normalPos, kSideTarget);
    EXPECT_EQ(Position(), camera.normalPos);
  }
}

// Both hubs live side by side, each with its own camera and overlay.
TEST_F(TeskCameraTest, EachHubReachesOnlyItsOwnCameras) {
  platform::Screen::SetSize(1920, 1080);
  json scene = Scene(json::object(), json::object(), kStart);
  const json level = game_fixtures::Json("cam_level");
  // Puts the game's camera and overlay into the kit's scene, so both hubs have something to reach
  // at once.
  for (const json& node : level["objects"]) scene["objects"].push_back(node);
  ASSERT_TRUE(world.Load(scene));
  platform::Object& levelCamera = *world.Find("Camera");
  platform::Object& kitCamera = *world.Find("KitCamera");
  const glm::vec3 levelRest = levelCamera.GetTransform().Position();
  const glm::vec3 kitRest = kitCamera.GetTransform().Position();
  GlobalCamMan::FlashData gameFlash;
  gameFlash.Power = 1.0f;
  gameFlash.VisibleDuration = 1.0f;
  KitHub::FlashData kitFlash;
  kitFlash.Power = 1.0f;
  kitFlash.VisibleDuration = 1.0f;
  // Each request is paired with the side that must react, so a missing reaction and one that leaks
  // to the other camera both fail.
  const struct {
    const char* what;
    std::function<void()> request;
    bool level, kit;  // which camera shows it
  } requests[] = {
      {"kit shake", [] { KitHub::Shake(0.5f, 0.5f); }, false, true},
      {"game shake", [] { GlobalCamMan::Shake(0.5f, 0.5f); }, true, false},
      {"kit flash", [&] { KitHub::Flash(kitFlash); }, false, true},
      {"game flash", [&] { GlobalCamMan::Flash(gameFlash); }, true, false},
  };
  for (const auto& r : requests) {
    SCOPED_TRACE(r.what);
    r.request();
    world.Frames(3);
    // A shake is seen by the moved camera and a flash by its active overlay, so either one counts
    // as showing the request.
    EXPECT_EQ(levelCamera.GetTransform().Position() != levelRest || world.Find("UI/Flash")->ActiveSelf(), r.level);
    EXPECT_EQ(kitCamera.GetTransform().Position() != kitRest || world.Find("KitUI/Flash")->ActiveSelf(), r.kit);
    // Lets the effect run out before the next request. An overlay still active would be taken for
    // a reaction to the following row.
    world.Frames(90);
    EXPECT_EQ(levelCamera.GetTransform().Position(), levelRest);
    EXPECT_EQ(kitCamera.GetTransform().Position(), kitRest);
  }
  // The player's switch against flashes holds for both.
  TeskUtilities::CameraEffects::reduceFlashes = true;
  // The same flash data lit both overlays above, so what keeps them dark now is the switch.
  GlobalCamMan::Flash(gameFlash);
  KitHub::Flash(kitFlash);
  world.Frames(3);
  EXPECT_FALSE(world.Find("UI/Flash")->ActiveSelf());
  EXPECT_FALSE(world.Find("KitUI/Flash")->ActiveSelf());
}

TEST_F(TeskCameraTest, AfterALevelLoadOnlyTheNewCameraIsReached) {
  // A Ref turns false once its object is destroyed, which is how the test can ask about a camera
  // whose scene is gone.
  platform::Ref<TeskCamera> old = &LoadDefault();
  const json farther = {{"position", {0, 5, 20}}};
  platform::Ref<TeskCamera> current = &Load({1920, 1080}, farther, json::object());
  ASSERT_FALSE(old);
  ASSERT_TRUE(current);
  world.Log().Clear();
  // The target does not depend on the farther "View", as the distance comes from the size of "Side
  // View". Both the change and the shake are over within the 40 frames.
  KitHub::ChangeView(View("Side View"), 0.0f, 0.5f);
  KitHub::Shake(0.2f, 0.2f);
  KitHub::Flash({});
  world.Frames(40);
  ExpectNear(Position(), kSideTarget);
  // A camera destroyed in the middle of a change takes its routines with it.
  KitHub::ChangeView(View("View"), 0.0f, 1.0f);
  world.Frames(5);
  // Five frames into a change of 60, so its routine is certainly still running.
  platform::Destroy(&current->GetObject());
  world.Frames(2);
  EXPECT_FALSE(current);
  // No kit camera is left, but the view still exists. The requests must pass without effect and
  // without a log line.
  KitHub::ChangeView(View("Side View"), 0.0f, 1.0f);
  KitHub::Shake(0.2f, 0.2f);
  world.Frames(60);
  // The log was last cleared right after the second load, so this covers the destruction and the
  // requests on either side of it.
  EXPECT_TRUE(world.Log().Lines().empty());
}

}  // namespace
