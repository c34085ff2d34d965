/*
 * Loads a small level with a region, a camera and an overlay image, and checks how Cam frames the
 * region when it is created and how it shakes, flashes and zooms afterwards. Framing depends on
 * the screen size at load time, so the size is set before each load. Shakes and flashes are
 * requested through GlobalCamMan's static calls, zooms on the Cam itself, and frames are then
 * stepped at 60 a second to compare position, colour and field of view with worked values.
 */
#include "GameFixtures.h"
#include "camera/Cam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "camera/GlobalCamMan.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;

// The expected positions in the table are rounded to four decimals, so they cannot be compared
// exactly.
constexpr float kPositionTolerance = 1e-3f;
constexpr float kFoVTolerance = 1e-3f;

class CamTest : public ::testing::Test {
 protected:
  ~CamTest() override {
    // The screen size is global, so it is put back for the tests that follow in the same process.
    platform::Screen::SetSize(1080, 1920);
    std::filesystem::remove_all(settingsDir);
  }

  // The region is 20 × 10 centred at (0, 5, 10); `cam` adds to the Cam's fields.
  Cam& Load(glm::ivec2 screen, const json& cam, glm::vec3 cameraPosition = {1, 2, -3}) {
    // Must come before the load, because the Cam frames the region as it is created.
    platform::Screen::SetSize(screen.x, screen.y);
    json scene = game_fixtures::Json("cam_level");
    // The indexes follow the cam_level fixture: the third object is the camera and its second
    // component the Cam. Reordering the fixture would send these fields to the wrong place.
    json& camera = scene["objects"][2];
    camera["position"] = {cameraPosition.x, cameraPosition.y, cameraPosition.z};
    camera["components"][1].update(cam);
    EXPECT_TRUE(world.Load(scene, "cam" + std::to_string(++curLoads) + ".json"));
    return *world.Find("Camera")->GetComponent<Cam>();
  }
  Cam& LoadDefault() { return Load({1920, 1080}, json::object()); }
  glm::vec3 Position() { return world.Find("Camera")->GetTransform().Position(); }
  float FieldOfView() { return world.Find("Camera")->GetComponent<platform::Camera>()->fieldOfView; }
  platform::Object& Overlay() { return *world.Find("UI/Flash"); }
  platform::Color OverlayColour() { return Overlay().GetComponent<platform::Image>()->color; }

  std::filesystem::path settingsDir = testing_support::MakeTempDir("cam-physics");
  testing_support::TestWorld world;
  // Started in the member initialiser, so physics is running before any test loads a level. It
  // relies on settingsDir and world being declared above it.
  platform::PhysicsSystem& physics =
      world.Run({.only = {app::StandardSystem::Physics}, .physicsSettings = settingsDir / "physics.json"}).Physics();
  int curLoads = 0;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, kPositionTolerance);
  EXPECT_NEAR(actual.y, expected.y, kPositionTolerance);
  EXPECT_NEAR(actual.z, expected.z, kPositionTolerance);
}

// In the table covering 1 is envelope and 0 fit inside; pivots 0 to 4 are centre, top, bottom,
// left and right; adaption 0 moves the camera and 1 changes its field of view.
struct FramingCase {
  const char* what;
  glm::ivec2 screen;
  int covering, pivot, adaption;
  glm::vec3 cameraPosition;
  glm::vec3 position;
  float fieldOfView;
  bool notDeveloped;
};

TEST_F(CamTest, CreationFramesTheRegionForTheScreenShape) {
  const glm::vec3 start{1, 2, -3};
  // In the first case a width of 20 on a 16:9 screen shows a height of 11.25. At 60 degrees that
  // takes a distance of 5.625 / tan 30° = 9.7428, so z is 10 - 9.7428 = 0.2572. With the bottom
  // pivot the lower edge stays at 0, which puts the camera at half the height, 5.625. On the 2.5
  // screen the height of 10 decides: the distance is 8.6603, the width seen is 25, and the left
  // pivot moves x to -10 + 12.5 = 2.5.
  const std::vector<FramingCase> cases = {
      {"16:9 envelope, centre, move", {1920, 1080}, 1, 0, 0, start, {0, 5, 0.2572f}, 60.0f, false},
      {"16:9 envelope, bottom, move", {1920, 1080}, 1, 2, 0, start, {0, 5.625f, 0.2572f}, 60.0f, false},
      {"16:9 envelope, centre, field of view", {1920, 1080}, 1, 0, 1, {0, 0, 0}, {0, 5, 0}, 58.7155f, false},
      {"2.5 envelope, left, move", {2500, 1000}, 1, 3, 0, start, {2.5f, 5, 1.3397f}, 60.0f, false},
      {"2.5 envelope, right, move", {2500, 1000}, 1, 4, 0, start, {-2.5f, 5, 1.3397f}, 60.0f, false},
      {"2.5 fit inside, top, move", {2500, 1000}, 0, 1, 0, start, start, 60.0f, true},
      {"2.5 fit inside, top, field of view", {2500, 1000}, 0, 1, 1, start, start, 34.2055f, true},
      {"16:9 fit inside, centre, move", {1920, 1080}, 0, 0, 0, start, {0, 5, 1.3397f}, 60.0f, false},
      {"16:9 fit inside, right, move", {1920, 1080}, 0, 4, 0, start, start, 60.0f, true},
      {"equal ratios take the height case", {2000, 1000}, 0, 1, 0, start, {0, 5, 1.3397f}, 60.0f, false},
  };
  for (const FramingCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so a message left by an earlier one cannot be taken for this one's.
    world.Log().Clear();
    const json cam = {
        {"initialCoveringType", c.covering}, {"initialCoveringPivot", c.pivot}, {"camAdaptionType", c.adaption}};
    Cam& framed = Load(c.screen, cam, c.cameraPosition);
    ExpectNear(Position(), c.position);
    EXPECT_NEAR(FieldOfView(), c.fieldOfView, kFoVTolerance);
    // normalPos is the rest position that shakes start from and return to, so it must be the
    // framed place and not the one from the scene.
    EXPECT_EQ(framed.normalPos, Position());
    EXPECT_EQ(world.Log().Contains("FitInside is not developed yet!"), c.notDeveloped);
  }
}

// The region is the axis-aligned world box around the collider, however the collider is turned and scaled.
TEST_F(CamTest, TurnedAndScaledRegionsFrameByTheirWorldBox) {
  // The first collider is 10 × 20 and a quarter turn lays it on its side. The second is doubled by
  // its scale to 20 × 10, and its centre offset of -1 doubles too, giving y = 7 - 2 = 5. Both must
  // therefore land on the same camera position as the plain region.
  const std::vector<std::pair<json, json>> regions = {
      // (object fields, box collider fields), each a 20 × 10 world box centred at (0, 5, 10)
      {{{"position", {0, 5, 10}}, {"rotation", {0, 0, 90}}}, {{"size", {10, 20, 1}}}},
      {{{"position", {0, 7, 10}}, {"scale", {2, 2, 1}}}, {{"size", {10, 5, 1}}, {"center", {0, -1, 0}}}},
  };
  platform::Screen::SetSize(1920, 1080);
  for (const auto& [object, collider] : regions) {
    SCOPED_TRACE(object.dump());
    json scene = game_fixtures::Json("cam_level");
    scene["objects"][0].update(object);
    scene["objects"][0]["components"][0].update(collider);
    ASSERT_TRUE(world.Load(scene, "cam" + std::to_string(++curLoads) + ".json"));
    ExpectNear(Position(), {0, 5, 0.2572f});
  }
}

TEST_F(CamTest, WithoutARegionTheSceneCameraPlacementStands) {
  Load({1920, 1080}, {{"initialBounds", nullptr}});
  EXPECT_EQ(Position(), glm::vec3(1, 2, -3));
  EXPECT_EQ(FieldOfView(), 60.0f);
}

TEST_F(CamTest, ShakesAreSwitchableRestartAndEndExactlyAtRest) {
  Load({1920, 1080}, {{"screenShake", false}});
  const glm::vec3 rest = Position();
  // With screenShake off, even a strong shake must not move the camera by a rounding error.
  GlobalCamMan::Shake(1.0f, 1.0f);
  world.Frames(5);
  EXPECT_EQ(Position(), rest);

  Cam& cam = LoadDefault();
  ASSERT_EQ(cam.normalPos, Position());
  // The first number bounds the offset on each axis, the second is the length in seconds: 0.2 is
  // 12 frames, so six frames later the shake is half way.
  GlobalCamMan::Shake(0.5f, 0.2f);
  world.Frames(6);
  const glm::vec3 offset = Position() - cam.normalPos;
  EXPECT_NE(offset, glm::vec3(0.0f));
  EXPECT_LE(glm::abs(offset).x, 0.5f);
  EXPECT_LE(glm::abs(offset).y, 0.5f);
  EXPECT_LE(glm::abs(offset).z, 0.5f);
  // Restarts the shake at frame 6, so it now ends at frame 18. The check at frame 15 would find
  // the camera at rest if the first shake's end at frame 12 still counted, and at frame 20 it must
  // be back exactly, with no drift left over.
  GlobalCamMan::Shake(0.5f, 0.2f);
  world.Frames(9);  // past the end of the first shake
  EXPECT_NE(Position(), cam.normalPos);
  world.Frames(5);
  EXPECT_EQ(Position(), cam.normalPos);
}

TEST_F(CamTest, AFlashFadesTheRecordColourInHoldsAndEasesOut) {
  LoadDefault();
  GlobalCamMan::FlashData data;
  data.Color = {1, 0, 0, 0};  // its alpha plays no part
  data.Power = 0.8f;
  data.ShowDuration = 0.1f;
  data.VisibleDuration = 0.1f;
  data.HideDuration = 0.2f;
  const float start = platform::Time::time;
  GlobalCamMan::Flash(data);
  EXPECT_TRUE(Overlay().ActiveSelf());
  EXPECT_EQ(OverlayColour().a, 0.0f);

  std::vector<std::pair<float, float>> alphas;  // (time since the request, alpha)
  float peak = 0.0f;
  // The flash takes 0.4 seconds, about 24 frames; the limit of 60 makes one that never ends fail
  // instead of hanging the test.
  while (Overlay().ActiveSelf() && alphas.size() < 60) {
    world.Frames(1);
    const platform::Color colour = OverlayColour();
    EXPECT_EQ(colour.r, 1.0f);
    EXPECT_EQ(colour.g, 0.0f);
    EXPECT_EQ(colour.b, 0.0f);
    peak = std::max(peak, colour.a);
    alphas.emplace_back(platform::Time::time - start, colour.a);
  }
  EXPECT_FALSE(Overlay().ActiveSelf());
  EXPECT_EQ(OverlayColour().a, 0.0f);
  EXPECT_FLOAT_EQ(peak, 0.8f);
  // The hold ends on the last frame at full power; the fade-out is timed from there.
  float hideStart = 0.0f;
  // Each match overwrites the one before, so hideStart ends as the time of the last frame at full
  // power. Rise and hold together take 0.2 seconds, and the check allows a frame and a half of
  // slack.
  for (const auto& [time, alpha] : alphas) {
    if (alpha == 0.8f) hideStart = time;
  }
  EXPECT_NEAR(hideStart, 0.2f, 1.5f / 60.0f);
  for (const auto& [time, alpha] : alphas) {
    SCOPED_TRACE(time);
    // The rise is linear: 0.05 seconds in, alpha is 0.4. The fall starts slowly and speeds up:
    // half way through it, alpha is 0.8 × (1 - 0.25) = 0.6. Frames in the hold or past the end
    // match neither branch.
    if (time < 0.1f) {
      EXPECT_NEAR(alpha, 0.8f * time / 0.1f, 1e-4f);
    } else if (time > hideStart && time < hideStart + 0.2f) {
      const float t = (time - hideStart) / 0.2f;
      EXPECT_NEAR(alpha, 0.8f * (1.0f - t * t), 1e-4f);
    }
  }
}

TEST_F(CamTest, AFlashWithoutDurationsIsOverWithinTheRequest) {
  LoadDefault();
  GlobalCamMan::FlashData data;
  data.Power = 1.0f;
  // With no durations set, the whole flash runs its course inside the call: the overlay is already
  // off before any frame has been stepped.
  GlobalCamMan::Flash(data);
  EXPECT_FALSE(Overlay().ActiveSelf());
  EXPECT_EQ(OverlayColour().a, 0.0f);
}

TEST_F(CamTest, AZoomInCutsAZoomOutShortFromItsFixedStart) {
  Cam& cam = LoadDefault();
  // Zooming out jumps to 70 and then rises evenly to 80 over one second, whatever the field of
  // view was before.
  cam.ZoomOut();
  EXPECT_FLOAT_EQ(FieldOfView(), 70.0f);
  world.Frames(30);  // half of the linear second
  EXPECT_NEAR(FieldOfView(), 75.0f, 0.3f);
  // Zooming in starts from its fixed 80, not from the 75 reached so far, and takes 0.2 seconds.
  // After six frames the ease-out has covered 1 - 0.5² = 0.75 of the ten degrees, which gives
  // 72.5.
  cam.ZoomIn();
  EXPECT_FLOAT_EQ(FieldOfView(), 80.0f);
  world.Frames(6);  // half way: ease-out has covered three quarters
  EXPECT_NEAR(FieldOfView(), 72.5f, 0.4f);
  world.Frames(7);
  EXPECT_FLOAT_EQ(FieldOfView(), 70.0f);
  // Long enough for the interrupted zoom out to have finished; if it were still running, it would
  // have pulled the field of view away from 70.
  world.Frames(60);
  EXPECT_FLOAT_EQ(FieldOfView(), 70.0f);
}

}  // namespace
