/*
 * Small scenes built as JSON are loaded into a test world, stepped for a few frames, and checked
 * by what the render system handed to its device. One fixture serves two devices: the null device
 * gives counts for a frame, and the capturing device keeps the arguments of the draw calls, for
 * tests that look at colours, matrices and text. The tests cover which objects are drawn, the
 * order of screen passes, debug lines, memory use in a steady state, and the placement of meshes,
 * shadows and world texts.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CapturingRenderDevice.h"
#include "support/HeapCounter.h"
#include "platform/core/Engine.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenPass.h"
#include "platform/render/TextMesh.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

using nlohmann::json;

// Takes the components as a list, since a braced single json would be copied rather than wrapped in an array.
json Node(const char* name, const json& position, std::initializer_list<json> components) {
  // Starting from an explicit array keeps a node without components at [] instead of null.
  json list = json::array();
  for (const json& component : components) list.push_back(component);
  return {{"name", name}, {"position", position}, {"components", list}};
}

json Mesh(const char* mesh, bool castShadows = true) {
  return {{"type", "MeshRenderer"}, {"mesh", mesh}, {"castShadows", castShadows}};
}

// A small level: ground, two casters, a hidden and a switched-off renderer, a path, a one-point line and sparks.
json SmallScene() {
  // The parent ball stays active, so this box can be left out just because of its own flag.
  json hidden = Node("Hidden", {0, 0, 0}, {Mesh("Box")});
  hidden["active"] = false;
  json ball = Node("Ball", {2, 3, 0}, {Mesh("Sphere")});
  ball["children"] = json::array({hidden});
  json off = Mesh("Box");
  // This switches off the component while its object stays active, the other way for a renderer to
  // drop out.
  off["enabled"] = false;
  // The numbers are chosen for exact counts. Ground, Crate and Ball are the three visible meshes,
  // and two of them cast shadows. Sparks emits 20 particles at once and none over time, and each
  // lives 5 seconds, so the count holds at 20 for the frames stepped here.
  return {{"objects",
           {{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {0, 2, -10}},
             {"components", {{{"type", "Camera"}}}}},
            Node("Sun", {0, 10, 0}, {{{"type", "Light"}}}),
            Node("Settings", {0, 0, 0}, {{{"type", "RenderSettings"}, {"fog", true}}}),
            Node("Ground", {0, 0, 0}, {Mesh("Plane", false)}),
            Node("Crate", {0, 0.5f, 0}, {Mesh("Box")}),
            ball,
            Node("Off", {0, 0, 0}, {off}),
            Node("Path", {0, 0, 0}, {{{"type", "LineRenderer"}, {"positions", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}}}}),
            Node("Dot", {0, 0, 0}, {{{"type", "LineRenderer"}, {"positions", {{0, 0, 0}}}}}),
            Node("Sparks", {0, 1, 0},
                 {{{"type", "ParticleSystem"},
                   {"burstCount", 20},
                   {"rateOverTime", 0},
                   {"startLifetime", {5, 5}}}}),
            Node("Flash", {0, 0, 0}, {{{"type", "ScreenOverlay"}}})}}};
}

// Notes its order when drawn and submits one quad, so a test can check both the sequence of the
// passes and how many of them reached the device. The list is held by reference and must outlive
// the pass.
class OrderedPass : public ScreenPass {
 public:
  OrderedPass(int order, std::vector<int>& drawn) : myOrder(order), myDrawn(drawn) {}
  int ScreenOrder() const override { return myOrder; }
  void DrawScreen(RenderDevice& device) override {
    myDrawn.push_back(myOrder);
    device.DrawUIQuad({});
  }

 private:
  int myOrder;
  std::vector<int>& myDrawn;
};

// The device type is the parameter, so the same setup serves tests that need counts and tests that
// need the recorded calls.
template <class Device>
class RenderFixture : public testing::Test {
 protected:
  testing_support::TestWorld world;
  Device device;
  // Members are initialised in declaration order, and this one uses both world and device, so it
  // has to stay last.
  RenderSystem& system = world.Run({.only = {app::StandardSystem::Render}, .renderDevice = &device}).Render();
};

using RenderSystemTest = RenderFixture<NullRenderDevice>;
using RenderSystemColourTest = RenderFixture<render_test::CapturingRenderDevice>;

TEST_F(RenderSystemTest, HeadlessFrameSubmitsWhatIsEnabledAndActive) {
  ASSERT_TRUE(world.Load(SmallScene()));
  std::vector<int> drawn;
  // The higher order joins first, so drawing in joining order would give 10, -5 and fail the check
  // below.
  OrderedPass late(10, drawn), early(-5, drawn);
  RenderSystem::AddScreenPass(&late);
  RenderSystem::AddScreenPass(&early);
  world.Frames(1);
  // Both passes live on this stack frame and the system keeps their addresses, so they must leave
  // before the test ends.
  RenderSystem::RemoveScreenPass(&late);
  RenderSystem::RemoveScreenPass(&early);

  const FrameStats& stats = device.LastFrameStats();
  EXPECT_EQ(stats.meshInstances, 3) << "ground, crate and ball; not the hidden or switched-off ones";
  EXPECT_EQ(stats.shadows, 2) << "the ground casts none";
  EXPECT_EQ(stats.lines, 1) << "a one-point line draws nothing";
  EXPECT_EQ(stats.particles, 20);
  // One quad comes from each pass; the Flash overlay, left at its defaults, adds none.
  EXPECT_EQ(stats.uiQuads, 2);
  EXPECT_EQ(drawn, (std::vector<int>{-5, 10}));
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  device.ReadPixels(pixels, width, height);
  EXPECT_EQ(glm::ivec2(width, height), glm::ivec2(1080, 1920)) << "headless frames keep the phone screen";

  Destroy(world.Find("Ball"));
  Destroy(world.Find("Sparks"));
  world.Frames(2);  // destruction happens at the end of the first
  // Ground and crate remain once the ball is gone.
  EXPECT_EQ(device.LastFrameStats().meshInstances, 2);
  EXPECT_EQ(device.LastFrameStats().particles, 0) << "a destroyed system stops drawing";
  // One frame before the destruction and two after it.
  EXPECT_EQ(device.FramesEnded(), 3);
}

TEST_F(RenderSystemTest, DrawsDebugSegmentsOnlyWhileSwitchedOn) {
  ASSERT_TRUE(world.Load({{"objects", json::array({Node("Cam", {0, 0, -10}, {{{"type", "Camera"}}})})}}));
  // The provider appends end points in pairs, so these four points make two segments.
  system.SetDebugLinesProvider([](std::vector<glm::vec3>& segments) {
    segments.insert(segments.end(), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 2, 0}});
  });
  world.Frames(1);
  // The provider is already set here, so zero lines shows that the switch alone holds them back.
  EXPECT_EQ(device.LastFrameStats().lines, 0);
  system.SetDebugDraw(true);
  // Two frames are needed to show that the list is emptied between them: if it were kept, the
  // second would count 4 lines.
  world.Frames(2);
  EXPECT_EQ(device.LastFrameStats().lines, 2) << "two segments, and last frame's are not kept";
}

TEST_F(RenderSystemTest, SteadyFrameDoesNotAllocate) {
  if (!testing_support::HeapCounter::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  // The scene is enlarged so that meshes, both kinds of particle system, world and local lines and
  // debug lines all take part in the measured frames.
  json scene = SmallScene();
  for (int i = 0; i < 50; ++i) scene["objects"].push_back(Node("Box", {i * 0.5f, 1, 0}, {Mesh("Box")}));
  scene["objects"].push_back(Node("Smoke", {0, 2, 0}, {{{"type", "ParticleSystem"}, {"preset", "SmokeTrail"}}}));
  // Points in local space have to be carried into the world for drawing, a path that the line in
  // SmallScene does not take.
  scene["objects"].push_back(Node("Local", {1, 0, 0},
                                  {{{"type", "LineRenderer"},
                                    {"useWorldSpace", false},
                                    {"positions", {{0, 0, 0}, {0, 1, 0}}}}}));
  ASSERT_TRUE(world.Load(scene));
  // Built once outside the provider, so that the provider itself creates no temporary list in the
  // measured frames.
  std::vector<glm::vec3> collider = {{0, 0, 0}, {1, 1, 1}};
  system.SetDebugLinesProvider([&](std::vector<glm::vec3>& segments) {
    segments.insert(segments.end(), collider.begin(), collider.end());
  });
  system.SetDebugDraw(true);
  world.Frames(120);  // the smoke's pool fills up to its steady count
  // The counter is read after the warm-up, so buffers that grew to their working size earlier do
  // not count. From here a single allocation in any of the ten frames fails the test.
  const long before = testing_support::HeapCounter::Allocations();
  world.Frames(10);
  EXPECT_EQ(testing_support::HeapCounter::Allocations() - before, 0);
  // Sparks accounts for 20, so more than that proves the smoke was alive while memory was
  // measured.
  EXPECT_GT(device.LastFrameStats().particles, 20);
}

TEST_F(RenderSystemTest, GallerySceneLoadsCleanAndDrawsEveryKind) {
  world.Engine().Scenes().LoadScene(PATHBLAST_ASSETS_DIR "/scenes/RenderGallery.json");
  // LoadScene leaves the load to be carried out by this call, so it has to come before the frames.
  world.Engine().Scenes().ProcessLoads();
  world.Frames(2);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(world.Log().Lines().empty()) << world.Log().Lines().front().text;
  const FrameStats& stats = device.LastFrameStats();
  // These exact counts are tied to the gallery's asset file: adding a mesh or a line there means
  // changing them here.
  EXPECT_EQ(stats.meshInstances, 10);
  EXPECT_EQ(stats.lines, 1);
  EXPECT_GT(stats.particles, 0);
  EXPECT_GT(stats.shadows, 0);
}

TEST_F(RenderSystemColourTest, UnknownMeshNameIsReportedOnceAndDrawsAMagentaBox) {
  ASSERT_TRUE(world.Load({{"objects",
                           {Node("Cam", {0, 0, -10}, {{{"type", "Camera"}}}),
                            Node("Crate", {0, 0, 0}, {{{"type", "MeshRenderer"}, {"mesh", "Cube"}}})}}}));
  world.Frames(3);
  EXPECT_EQ(world.Log().Count("names no mesh"), 1);
  EXPECT_TRUE(world.Log().ContainsError("MeshRenderer on 'Crate': field 'mesh' names no mesh 'Cube'"));
  // Three frames were drawn and one entry is expected, so the list has to describe a single frame.
  ASSERT_EQ(device.meshes.size(), 1u);
  EXPECT_EQ(device.meshes[0].mesh, ToMeshId(PrimitiveMesh::Box));
  EXPECT_EQ(device.meshes[0].colour, glm::vec4(1, 0, 1, 1));
}

TEST_F(RenderSystemColourTest, AppliesOffsetAndSizeInLocalSpaceAndShadowsOnTheGround) {
  json renderer = {{"type", "MeshRenderer"}, {"offset", {1, 0, 0}}, {"size", {2, 1, 1}}};
  json crate = Node("Crate", {0, 3, 0}, {renderer});
  crate["rotation"] = {0, 90, 0};
  crate["scale"] = {2, 2, 2};
  ASSERT_TRUE(world.Load({{"objects",
                           {Node("Cam", {0, 0, -10}, {{{"type", "Camera"}}}),
                            Node("Settings", {0, 0, 0}, {{{"type", "RenderSettings"}, {"groundHeight", -1}}}),
                            crate}}}));
  world.Frames(1);
  ASSERT_EQ(device.meshes.size(), 1u);
  const glm::mat4& model = device.meshes[0].model;
  // The offset turns with the object (local +x is world -z) and grows with its scale.
  const glm::vec3 centre(model[3]);
  // The offset (1, 0, 0) doubles to (2, 0, 0), turns to (0, 0, -2) and is added to the position
  // (0, 3, 0).
  EXPECT_NEAR(glm::distance(centre, glm::vec3(0, 3, -2)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(glm::vec3(model[0])), 4.0f, 1e-4f) << "size times scale along local x";
  ASSERT_EQ(device.shadows.size(), 1u);
  // The shadow keeps the x and z of the box's centre, not of the object's origin, and takes its
  // height from groundHeight.
  EXPECT_NEAR(glm::distance(device.shadows[0], glm::vec3(0, -1, -2)), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A world text is laid out about its object's origin by its anchor and placed by the object: drawn with the world.
TEST_F(RenderSystemColourTest, WorldTextsAreAnchoredOnTheirObject) {
  ASSERT_TRUE(world.Load({{"objects",
                           {Node("Cam", {0, 0, -10}, {{{"type", "Camera"}}}),
                            Node("Sign", {1, 2, 3},
                                 {{{"type", "TextMesh"}, {"text", "HI"}, {"characterSize", 0.5}, {"anchor", "LowerLeft"}}}),
                            Node("Blank", {0, 0, 0}, {{{"type", "TextMesh"}}})}}}));
  world.Frames(1);
  ASSERT_EQ(device.worldTexts.size(), 1u) << "an empty text draws nothing";
  const render_test::CapturingRenderDevice::WorldTextCall& sign = device.worldTexts[0];
  EXPECT_EQ(sign.text, "HI");
  EXPECT_EQ(sign.align, TextAlign::Left);
  EXPECT_FLOAT_EQ(sign.size, 0.5f);
  EXPECT_EQ(sign.position, glm::vec2(0.0f, 0.5f)) << "its one line stands on the origin";
  // The matrix carries the object's place alone; the shift for the anchor stays in the text
  // position.
  EXPECT_EQ(glm::vec3(sign.model[3]), glm::vec3(1, 2, 3));

  // The anchor is changed on the live component, so alignment and position have to be worked out
  // again for the next frame.
  world.Find("Sign")->GetComponent<TextMesh>()->anchor = TextAnchor::UpperRight;
  world.Frames(1);
  EXPECT_EQ(device.worldTexts[0].align, TextAlign::Right);
  EXPECT_EQ(device.worldTexts[0].position, glm::vec2(0.0f)) << "its top on the origin";
}

}  // namespace
}  // namespace platform
