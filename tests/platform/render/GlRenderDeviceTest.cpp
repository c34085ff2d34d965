/*
 * Draws small scenes through a real GL context on SDL's offscreen driver and compares the pixels
 * read back with colours worked out by hand. One window and one device serve the whole fixture;
 * where they can't be created, its tests are skipped. A test opens a frame with BeginScene, or
 * with BeginFrame when it needs no standard camera, then submits draws and calls Finish, which
 * fills the pixels that At and Covered read. Other tests check the frame statistics, the fences
 * and the heap. The last test builds its own window and device for desktop GL 3.3.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/render/CameraMath.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/Window.h"
#include "support/HeapCounter.h"

namespace platform {
namespace {

// The viewport is square, which is why the cameras below are given an aspect ratio of 1.
constexpr int kSize = 64;
const glm::vec4 kClear(0.0f, 0.0f, 0.0f, 1.0f);
// With a 60 degree view from 5 m away, half the picture is 5 * tan(30°) = 2.89 m at z = 0, so one
// metre there is about 11 pixels. The sample points in the tests follow from this: x = 1.5 lands
// near 32 + 16.6 = 48.6.
const glm::vec3 kCamera(0.0f, 0.0f, -5.0f);

using Rgba = glm::ivec4;

class GlRenderDeviceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The driver must be chosen before the window opens, since SDL picks it when video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    theWindow = new Window();
    if (theWindow->Open({"render test", kSize, kSize, false})) {
      // The fixture takes the device over as a raw pointer, to be deleted in TearDownTestSuite. It
      // stays null if the window or the device fails, and SetUp turns that into a skip.
      theDevice = GlRenderDevice::Create(&Window::GetProcAddress, theWindow->Api()).release();
    }
  }
  static void TearDownTestSuite() {
    // The device goes before the window, whose GL context it was created on.
    delete theDevice;
    theDevice = nullptr;
    delete theWindow;
    theWindow = nullptr;
  }
  void SetUp() override {
    if (theDevice == nullptr) {
      GTEST_SKIP() << "no GL window on the offscreen video driver (SDL or EGL missing on this machine)";
    }
  }

  // A camera 5 m in front of the origin, lit from behind the camera so front faces get full light.
  static void BeginScene() {
    theDevice->BeginFrame(kClear, {0, 0, kSize, kSize});
    theDevice->SetCamera(CameraMath::View(kCamera, glm::quat(1, 0, 0, 0)), CameraMath::Perspective(60, 1, 0.1f, 100),
                         kCamera);
    // The light travels along +z, away from the camera. Direct 0.8 and ambient 0.2 add up to 1, so
    // a face turned to the camera shows its own colour unchanged, while one facing away keeps only
    // a fifth of it.
    theDevice->SetLight({0, 0, 1}, glm::vec3(0.8f), glm::vec3(0.2f));
  }

  // Ends the frame and keeps its pixels for At and Covered.
  void Finish() {
    theDevice->EndFrame();
    int width = 0, height = 0;
    // The ASSERT macros return from the function they stand in, which must therefore be void; the
    // size comes back through the two references.
    ASSERT_TRUE(theDevice->ReadPixels(myPixels, width, height));
    ASSERT_EQ(width, kSize);
    ASSERT_EQ(height, kSize);
  }

  // Rows run from the bottom up, as in UI coordinates, with four bytes a pixel. At(11, 53) starts
  // at byte (53 * 64 + 11) * 4 = 13612. Both coordinates must lie in 0..63, and Finish must have
  // run.
  Rgba At(int x, int y) const {
    const std::size_t index = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
    return {myPixels[index], myPixels[index + 1], myPixels[index + 2], myPixels[index + 3]};
  }

  // Share of the pixels inside a rectangle that differ from the clear colour.
  double Covered(int x0, int y0, int width, int height) const {
    int covered = 0;
    for (int y = y0; y < y0 + height; ++y) {
      for (int x = x0; x < x0 + width; ++x) {
        // The comparison is exact, so a faintly blended edge pixel counts as covered, while
        // something drawn in opaque black does not. It holds only for frames cleared with kClear.
        covered += At(x, y) != Rgba(0, 0, 0, 255) ? 1 : 0;
      }
    }
    return static_cast<double>(covered) / (width * height);
  }

  // The scale applies before the translation, so the position is not scaled. A box of scale 2 at
  // the origin reaches from -1 to 1 on each axis.
  static glm::mat4 Placed(const glm::vec3& position, float scale) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(scale));
  }

  static inline Window* theWindow = nullptr;
  // Settings made on the device can outlast a test because the whole suite shares it.
  static inline GlRenderDevice* theDevice = nullptr;
  std::vector<std::uint8_t> myPixels;
};

void ExpectColour(Rgba actual, Rgba expected, const char* what) {
  // Alpha is not compared. The tolerance of 3 steps out of 255 absorbs rounding in shading and
  // blending.
  for (int channel = 0; channel < 3; ++channel) {
    EXPECT_NEAR(actual[channel], expected[channel], 3) << what << " channel " << channel;
  }
}

TEST_F(GlRenderDeviceTest, DrawsTheLitFrontOfAMeshAndUIOnTop) {
  BeginScene();
  theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Box), Placed({0, 0, 0}, 2), {0.2f, 0.6f, 0.9f, 1});
  // A rectangle is given as x, y, width and height from the bottom left. This circle spans x 2..20
  // and y 44..62, so its centre is (11, 53) and its radius 9. The sample at (3, 45) is about 10.6
  // away from the centre: inside the quad but outside the circle.
  theDevice->DrawUIQuad({{2, 44, 18, 18}, {1, 0, 0, 1}, UIShape::Circle});
  theDevice->DrawUIQuad({{44, 2, 16, 10}, {0, 1, 0, 1}});
  // The box's front face covers roughly pixels 18 to 46, so this quad at 28..36 lies wholly over
  // it, and (26, 26) still shows bare box.
  theDevice->DrawUIQuad({{28, 28, 8, 8}, {1, 1, 1, 1}});
  Finish();
  // Full light means the face towards the camera was drawn: a culling or winding fault shows the dim back.
  ExpectColour(At(26, 26), {51, 153, 230, 255}, "box front");
  ExpectColour(At(2, 2), {0, 0, 0, 255}, "clear colour");
  ExpectColour(At(11, 53), {255, 0, 0, 255}, "circle centre");
  ExpectColour(At(3, 45), {0, 0, 0, 255}, "outside the circle's rim");
  ExpectColour(At(52, 7), {0, 255, 0, 255}, "plain quad");
  ExpectColour(At(43, 7), {0, 0, 0, 255}, "left of the plain quad");
  ExpectColour(At(32, 32), {255, 255, 255, 255}, "UI over the mesh");
}

TEST_F(GlRenderDeviceTest, AClearQuadIsNotDrawnAndLeavesThePictureAsItWas) {
  BeginScene();
  theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Box), Placed({0, 0, 0}, 2), {0.2f, 0.6f, 0.9f, 1});
  theDevice->DrawUIQuad({{0, 0, kSize, kSize}, {1, 1, 1, 0}});
  theDevice->DrawUIQuad({{44, 2, 16, 10}, {0, 1, 0, 1}});
  Finish();
  // Two quads were submitted, but the one with zero alpha is dropped before it is counted.
  EXPECT_EQ(theDevice->LastFrameStats().uiQuads, 1);
  ExpectColour(At(26, 26), {51, 153, 230, 255}, "box under the clear quad");
  ExpectColour(At(52, 7), {0, 255, 0, 255}, "plain quad");
}

TEST_F(GlRenderDeviceTest, BatchesInstancesByMeshKeepingEachMeshsOwn) {
  BeginScene();
  // The boxes climb from y = -1.5 to about -0.5 in steps of 0.002 and overlap into one red column.
  for (int i = 0; i < 500; ++i) {
    theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Box), Placed({-1.5f, -1.5f + 0.002f * i, 0}, 1), {1, 0, 0, 1});
  }
  theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Sphere), Placed({1.5f, 0, 0}, 1.5f), {0, 1, 0, 1});
  theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Capsule), Placed({0, 1.8f, 0}, 0.5f), {0, 0, 1, 1});
  Finish();
  const FrameStats& stats = theDevice->LastFrameStats();
  EXPECT_EQ(stats.meshInstances, 502);
  // One call per mesh, however many instances it has: the 500 boxes share one, the sphere and the
  // capsule take one each.
  EXPECT_EQ(stats.drawCalls, 3);
  ExpectColour(At(14, 22), {255, 0, 0, 255}, "boxes");
  // The sphere's instance data lies behind 500 boxes. A draw that started at the wrong instance
  // would take a box's place and colour, and this point would not be green.
  ExpectColour(At(51, 32), {0, 255, 0, 255}, "sphere after the boxes' run");
}

TEST_F(GlRenderDeviceTest, DrawsLinesParticlesFogAndOverlay) {
  BeginScene();
  const glm::vec3 line[] = {{-3, -1, 0}, {3, -1, 0}};
  theDevice->DrawLines(line, 0.4f, {1, 1, 0, 1});
  const Particle spark[] = {{{0, 1, 0}, 1.0f, {0, 1, 1, 1}}};
  theDevice->DrawParticles(spark);
  Finish();
  EXPECT_EQ(theDevice->LastFrameStats().drawCalls, 2);
  // The line lies at y = -1, about 11 pixels below the middle, and is 0.4 m or 4.4 pixels thick.
  // It therefore covers roughly rows 19 to 23, which includes 22 and leaves 28 clear.
  ExpectColour(At(5, 22), {255, 255, 0, 255}, "line");
  ExpectColour(At(5, 28), {0, 0, 0, 255}, "above the line");
  ExpectColour(At(32, 43), {0, 255, 255, 255}, "particle centre");
  // The particle is centred near (32, 43) with a radius of 5.5 pixels. This pixel lies inside its
  // square but about 6.4 from the centre, so it is only black if the corners are cut off.
  ExpectColour(At(27, 38), {0, 0, 0, 255}, "rounded-off particle corner");

  BeginScene();
  // Fog is complete at 10 m and the box's front is 40 m away, so its blue vanishes into yellow
  // (255, 255, 0). Half a white overlay then lifts the blue channel to 128. The background takes
  // the overlay but no fog, hence plain grey at (2, 2).
  theDevice->SetFog(true, {1, 1, 0}, 0, 10);
  theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Box), Placed({0, 0, 40}, 10), {0, 0, 1, 1});
  theDevice->SetOverlay({1, 1, 1, 0.5f});
  Finish();
  // The device is shared with the other tests, so fog is switched off again for them.
  theDevice->SetFog(false, {0, 0, 0}, 0, 1);
  ExpectColour(At(32, 32), {255, 255, 128, 255}, "fogged box under half a white flash");
  ExpectColour(At(2, 2), {128, 128, 128, 255}, "clear colour under half a white flash");
}

TEST_F(GlRenderDeviceTest, ShadowDarkensTheGroundUnderItsCaster) {
  const glm::vec3 above(0, 5, 0);
  theDevice->BeginFrame(kClear, {0, 0, kSize, kSize});
  // A quarter turn about x points the camera's +z straight down. From 5 m up it sees 2.89 m to
  // each side, less than the plane's 5 m, so the ground fills the picture right into its corners.
  theDevice->SetCamera(CameraMath::View(above, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))),
                       CameraMath::Perspective(60, 1, 0.1f, 100), above);
  // With no direct light and full ambient light the white ground reads 255, so any darkening comes
  // from the shadow: at strength 0.5 it leaves 128.
  theDevice->SetLight({0, -1, 0}, glm::vec3(0.0f), glm::vec3(1.0f));
  theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Plane), glm::mat4(1.0f), {1, 1, 1, 1});
  theDevice->DrawShadow({0, 0, 0}, 1.0f, 0.5f);
  Finish();
  EXPECT_EQ(theDevice->LastFrameStats().drawCalls, 2);
  ExpectColour(At(32, 32), {128, 128, 128, 255}, "under the caster");
  ExpectColour(At(4, 4), {255, 255, 255, 255}, "open ground");
}

TEST_F(GlRenderDeviceTest, ShapesCoverTheirShareOfTheQuad) {
  // The bounds are shares of the quad's area. A circle fills pi / 4 = 0.785 of its square. The
  // panel's corners of radius 8 cost (4 - pi) * 64 = 55 of 1024 pixels, leaving about 0.946. The
  // icons get wide ranges that mainly rule out an empty or a full quad.
  const struct {
    UIShape shape;
    const char* name;
    double low;
    double high;
  } cases[] = {
      {UIShape::Plain, "plain", 1.0, 1.0},     {UIShape::RoundedPanel, "panel", 0.92, 0.97},
      {UIShape::Circle, "circle", 0.74, 0.83}, {UIShape::Coin, "coin", 0.6, 0.78},
      {UIShape::Rocket, "rocket", 0.15, 0.6},  {UIShape::Star, "star", 0.15, 0.6},
      {UIShape::Skull, "skull", 0.3, 0.8},     {UIShape::Hand, "hand", 0.2, 0.7},
  };
  for (const auto& c : cases) {
    theDevice->BeginFrame(kClear, {0, 0, kSize, kSize});
    theDevice->DrawUIQuad({{16, 16, 32, 32}, {1, 1, 1, 1}, c.shape, 8.0f});
    Finish();
    const double covered = Covered(16, 16, 32, 32);
    EXPECT_GE(covered, c.low) << c.name;
    EXPECT_LE(covered, c.high) << c.name;
    EXPECT_EQ(Covered(0, 0, 64, 16), 0.0) << c.name << " stays inside its quad";
  }
}

TEST_F(GlRenderDeviceTest, FillsHorizontallyAndRadially) {
  theDevice->BeginFrame(kClear, {0, 0, kSize, kSize});
  // Half of 64 pixels ends at column 32. The checks cover columns 0..30 and 33..63 and leave out
  // the two at the edge, where blending may occur.
  theDevice->DrawUIQuad({{0, 0, 64, 8}, {1, 1, 1, 1}, UIShape::Plain, 0, UIFill::Horizontal, 0.5f});
  // The quad's centre is (24, 40). The sampled squares stay 2 pixels clear of the lines through
  // it, so the edges of the sector don't disturb the exact shares.
  theDevice->DrawUIQuad({{0, 16, 48, 48}, {1, 1, 1, 1}, UIShape::Plain, 0, UIFill::Radial, 0.25f});
  Finish();
  EXPECT_EQ(Covered(0, 0, 31, 8), 1.0);
  EXPECT_EQ(Covered(33, 0, 31, 8), 0.0);
  EXPECT_EQ(Covered(26, 42, 20, 20), 1.0) << "the first quarter clockwise from the top is the top right";
  EXPECT_EQ(Covered(2, 42, 20, 20), 0.0);
  EXPECT_EQ(Covered(26, 18, 20, 20), 0.0);
}

TEST_F(GlRenderDeviceTest, TurnsAQuadAboutItsCentre) {
  theDevice->BeginFrame(kClear, {0, 0, kSize, kSize});
  // The bar turns about (32, 32). Lying down it spans x 16..48 and y 28..36; upright it spans x
  // 28..36 and y 16..48, with y 16..32 filled. The samples stay a pixel inside those edges, and
  // the last one checks that the place of the unturned left end is empty.
  theDevice->DrawUIQuad(
      {{16, 28, 32, 8}, {1, 1, 1, 1}, UIShape::Plain, 0, UIFill::Horizontal, 0.5f, glm::half_pi<float>()});
  Finish();
  // A quarter turn stands the bar upright; its filled left half now points down.
  EXPECT_EQ(Covered(29, 17, 6, 14), 1.0);
  EXPECT_EQ(Covered(29, 33, 6, 14), 0.0);
  EXPECT_EQ(Covered(0, 28, 24, 8), 0.0);
}

TEST_F(GlRenderDeviceTest, DrawsTextInsideItsMeasuredBox) {
  theDevice->BeginFrame(kClear, {0, 0, kSize, kSize});
  const glm::vec2 size = theDevice->MeasureText("88", 24);
  // The position is the top of the line, so the text's box reaches from y = 50 down by the
  // measured height, and centring puts half its width on either side of x = 32.
  theDevice->DrawText("88", {32, 50}, 24, {1, 1, 1, 1}, TextAlign::Center);
  Finish();
  const int left = static_cast<int>(32 - size.x / 2), bottom = static_cast<int>(50 - size.y);
  EXPECT_GT(Covered(left, bottom, static_cast<int>(size.x), static_cast<int>(size.y)), 0.15);
  EXPECT_EQ(Covered(0, 0, 64, bottom), 0.0);
  EXPECT_EQ(Covered(0, 51, 64, 13), 0.0);
}

// A world text is drawn from the font atlas in its model's plane and hidden by what stands in front of it.
TEST_F(GlRenderDeviceTest, DrawsAWorldTextBehindWhatStandsBeforeIt) {
  BeginScene();
  // "88" one metre tall, its line centred on the origin: its top 0.5 m up.
  theDevice->DrawWorldText("88", glm::mat4(1.0f), {0.0f, 0.5f}, 1.0f, {1, 1, 1, 1}, TextAlign::Center);
  // The box is submitted after the text but stands nearer the camera. Its front covers about x
  // 20..32, just the left-hand digit, so the depth test must hide that digit pixel by pixel.
  theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Box), Placed({-0.4f, 0, -1.0f}, 0.8f), {0, 0, 1, 1});
  Finish();
  EXPECT_GT(Covered(33, 28, 6, 8), 0.2) << "the right-hand 8";
  int white = 0;
  for (int y = 28; y < 36; ++y) {
    // Red tells the two apart: the text is white, while the box has no red at all.
    for (int x = 24; x < 30; ++x) white += At(x, y)[0] > 200 ? 1 : 0;
  }
  EXPECT_EQ(white, 0) << "the left-hand 8 is behind the box";
  ExpectColour(At(27, 32), {0, 0, 255, 255}, "the box in front");
}

// Every frame refills the instance and billboard buffers with new data, the instance buffer growing on the way and
// the billboard buffer refilled twice a frame (lines, then particles). A refill that lost data when the buffer grew,
// or wrote over data an earlier draw still needed (on drivers that read buffers late), shows as a wrong colour.
TEST_F(GlRenderDeviceTest, EachFrameOfARunShowsItsOwnData) {
  const glm::vec3 line[] = {{-3, -2, 0}, {3, -2, 0}};
  for (int frame = 0; frame < 8; ++frame) {
    // The shade rises by 0.1 a frame, about 25 steps of 255 and far beyond the tolerance of 3, so
    // data left over from the frame before can't pass. Frame 1, for example, expects 0.4 * 255 =
    // 102.
    const float shade = 0.3f + 0.1f * static_cast<float>(frame);
    const int level = static_cast<int>(std::lround(255 * shade));
    BeginScene();
    // The box count runs 1, 41, 161 and so on up to 1961, which makes the instance buffer outgrow
    // its size between frames.
    for (int i = 0; i < 1 + frame * frame * 40; ++i) {
      theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Box), Placed({-1.5f, 0, 0}, 1), {shade, 0, 0, 1});
    }
    theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Sphere), Placed({1.5f, 0, 0}, 1.5f), {0, shade, 0, 1});
    theDevice->DrawLines(line, 0.4f, {shade, shade, 0, 1});
    const Particle spark[] = {{{0, 2, 0}, 0.6f, {0, shade, shade, 1}}};
    theDevice->DrawParticles(spark);
    Finish();
    SCOPED_TRACE("frame " + std::to_string(frame));
    ExpectColour(At(14, 32), {level, 0, 0, 255}, "boxes");
    ExpectColour(At(51, 32), {0, level, 0, 255}, "sphere after the boxes' run");
    ExpectColour(At(32, 10), {level, level, 0, 255}, "line");
    ExpectColour(At(32, 54), {0, level, level, 255}, "particle drawn after the line from the same buffer");
  }
}

// Frames here are not read back, so nothing but the fences holds the driver back.
TEST_F(GlRenderDeviceTest, WaitsForTheFrameTwoBackBeforeSubmittingTheNext) {
  LogCapture log;
  for (int frame = 0; frame < 6; ++frame) {
    BeginScene();
    // The first frame is left out because the number still in flight then depends on the tests
    // before it. From frame 1 on, BeginFrame waits until one older frame is left, and EndFrame
    // adds the current one to make two.
    if (frame >= 1) {
      EXPECT_EQ(theDevice->FramesInFlight(), 1) << "frame " << frame << " began before the oldest finished";
    }
    for (int i = 0; i < 200; ++i) {
      theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Sphere), Placed({0, 0, 0}, 2), {1, 0, 0, 1});
    }
    theDevice->EndFrame();
    if (frame >= 1) {
      EXPECT_EQ(theDevice->FramesInFlight(), 2) << "frame " << frame << " was not fenced";
    }
  }
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  BeginScene();
  theDevice->DrawMesh(ToMeshId(PrimitiveMesh::Box), Placed({0, 0, 0}, 2), {0, 0, 1, 1});
  Finish();
  ExpectColour(At(32, 32), {0, 0, 255, 255}, "the frame after the run");
}

TEST_F(GlRenderDeviceTest, SteadyFrameDoesNotAllocate) {
  if (!testing_support::HeapCounter::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  const glm::vec3 line[] = {{-3, -1, 0}, {0, 0, 0}, {3, -1, 0}};
  const Particle sparks[] = {{{0, 1, 0}, 0.5f, {1, 1, 1, 1}}, {{1, 1, 0}, 0.5f, {1, 1, 1, 1}}};
  int width = 0, height = 0;
  // One frame with each kind of draw, the text and overlay paths included. Boxes and cylinders
  // alternate, so the device also has to sort instances by mesh without using the heap.
  const auto steadyFrame = [&] {
    BeginScene();
    for (int i = 0; i < 50; ++i) {
      theDevice->DrawMesh(i % 2 == 0 ? ToMeshId(PrimitiveMesh::Box) : ToMeshId(PrimitiveMesh::Cylinder),
                          Placed({i * 0.1f - 2.5f, 0, 0}, 0.2f), {1, 0, 0, 1});
    }
    theDevice->DrawLines(line, 0.1f, {1, 1, 1, 1});
    theDevice->DrawParticles(sparks);
    theDevice->DrawUIQuad({{2, 2, 20, 20}, {1, 1, 1, 1}, UIShape::Coin});
    theDevice->DrawText("Level 12", {2, 60}, 12, {1, 1, 1, 1}, TextAlign::Left);
    theDevice->DrawWorldText("HELLO", glm::mat4(1.0f), {0, 0}, 0.5f, {1, 1, 1, 1}, TextAlign::Center);
    theDevice->SetOverlay({1, 1, 1, 0.2f});
    theDevice->EndFrame();
    theDevice->ReadPixels(myPixels, width, height);
  };
  // The first two runs let containers grow to their working size, myPixels among them, which
  // starts empty in each test. Only the third run is measured.
  steadyFrame();
  steadyFrame();
  // The driver allocates on its own; the device must not.
  const long before = testing_support::HeapCounter::CppAllocations();
  steadyFrame();
  EXPECT_EQ(testing_support::HeapCounter::CppAllocations() - before, 0);
}

// The desktop fallback shares every shader body with GL ES; only the version line differs.
TEST(GlRenderDeviceDesktop, DrawsThroughAGl33CoreContext) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Window window;
  // Open may succeed with a different API than the one asked for, so the result is checked as
  // well.
  if (!window.Open({"core test", kSize, kSize, false, GlApi::Core33}) || window.Api() != GlApi::Core33) {
    GTEST_SKIP() << "no GL 3.3 core context on the offscreen video driver";
  }
  // Declared after the window, the device is destroyed before it, while the window still exists.
  const std::unique_ptr<GlRenderDevice> device = GlRenderDevice::Create(&Window::GetProcAddress, GlApi::Core33);
  ASSERT_NE(device, nullptr);
  LogCapture log;
  // Three frames, so the last also waits on a fence of this context.
  for (int frame = 0; frame < 3; ++frame) {
    device->BeginFrame(kClear, {0, 0, kSize, kSize});
    device->SetCamera(CameraMath::View(kCamera, glm::quat(1, 0, 0, 0)), CameraMath::Perspective(60, 1, 0.1f, 100),
                      kCamera);
    device->DrawMesh(ToMeshId(PrimitiveMesh::Box), glm::mat4(1.0f), {1, 0, 0, 1});
    const glm::vec3 line[] = {{-3, -1, 0}, {3, -1, 0}};
    device->DrawLines(line, 0.4f, {1, 1, 0, 1});
    device->DrawUIQuad({{0, 48, 16, 16}, {0, 1, 0, 1}, UIShape::Star});
    device->EndFrame();
  }
  EXPECT_EQ(device->FramesInFlight(), 2);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(device->ReadPixels(pixels, width, height));
  // One call each for the mesh, the line and the UI quad.
  EXPECT_EQ(device->LastFrameStats().drawCalls, 3);
  // No light is set here, so the box is only required to be clearly red rather than to match an
  // exact shade. The offsets pick red at the picture's centre and green at (8, 56), the middle of
  // the star's quad.
  EXPECT_GT(pixels[(32 * kSize + 32) * 4], 40) << "the box";
  EXPECT_GT(pixels[(56 * kSize + 8) * 4 + 1], 200) << "the star";
}

}  // namespace
}  // namespace platform
