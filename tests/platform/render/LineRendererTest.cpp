/*
 * Checks how LineRenderer stores its points and what it hands to a render device. Each test loads
 * a one-object scene from JSON, edits the points through the component and calls Draw on a
 * capturing device, which keeps one point list per line drawn.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CapturingRenderDevice.h"
#include "platform/render/LineRenderer.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

using nlohmann::json;

class LineRendererTest : public testing::Test {
 protected:
  // The object is moved to x = 10 and turned 90 degrees about z, so points that wrongly follow it,
  // or wrongly don't, end up visibly elsewhere.
  LineRenderer& Load(bool useWorldSpace) {
    const json line = {{"name", "Line"},
                       {"position", {10, 0, 0}},
                       {"rotation", {0, 0, 90}},
                       {"components", json::array({{{"type", "LineRenderer"}, {"useWorldSpace", useWorldSpace}}})}};
    EXPECT_TRUE(world.Load({{"objects", json::array({line})}}));
    return *world.Find("Line")->GetComponent<LineRenderer>();
  }

  testing_support::TestWorld world;
  render_test::CapturingRenderDevice device;
};

TEST_F(LineRendererTest, GrowsPointByPointAndRefusesIndexesOutsideItsCount) {
  LineRenderer& line = Load(true);
  for (int i = 0; i < 3; ++i) {
    // The count must grow first, because SetPosition accepts only indexes below it.
    line.SetPositionCount(line.PositionCount() + 1);
    line.SetPosition(i, {float(i), 1, 0});
  }
  EXPECT_EQ(line.PositionCount(), 3);
  EXPECT_EQ(line.GetPosition(2), glm::vec3(2, 1, 0));
  line.SetPosition(3, {9, 9, 9});
  EXPECT_TRUE(world.Log().ContainsError("LineRenderer on 'Line': SetPosition index 3 outside 0..2"));
  // A refused read returns zero and is logged too, which makes the second message with "outside".
  EXPECT_EQ(line.GetPosition(-1), glm::vec3(0.0f));
  EXPECT_EQ(world.Log().Count("outside"), 2);

  line.Draw(device);
  ASSERT_EQ(device.lines.size(), 1u);
  EXPECT_EQ(device.lines[0], (std::vector<glm::vec3>{{0, 1, 0}, {1, 1, 0}, {2, 1, 0}})) << "world points as given";
  line.SetPositionCount(0);
  line.Draw(device);
  EXPECT_EQ(device.lines.size(), 1u) << "an empty line draws nothing";
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
  LineRenderer& line = Load(false);
  // The second point turns from (1, 0, 0) to (0, 1, 0) and then moves to (10, 1, 0).
  const glm::vec3 points[] = {{0, 0, 0}, {1, 0, 0}};
  line.SetPositions(points);
  line.Draw(device);
  ASSERT_EQ(device.lines.size(), 1u);
  ASSERT_EQ(device.lines[0].size(), 2u);
  // A quarter turn about z takes local +x to world +y.
  EXPECT_NEAR(glm::distance(device.lines[0][0], glm::vec3(10, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(device.lines[0][1], glm::vec3(10, 1, 0)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace platform
