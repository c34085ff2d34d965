/*
 * Checks the triangles that BillboardBatch builds for lines and particles by reading its vertex
 * list directly, with no render device. Strips are tested by lengths and right angles, so the
 * order of a quad's corners matters little. Particles are tested by the box around their vertices.
 */
#include <gtest/gtest.h>

#include "platform/render/BillboardBatch.h"

namespace platform {
namespace {

TEST(BillboardBatch, PolylineIsAStripOfTheGivenWidthFacingTheCamera) {
  const glm::vec3 camera(1, 1, -10);
  const glm::vec3 points[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  BillboardBatch batch;
  batch.AddPolyline(points, 0.5f, {1, 0, 0, 1}, camera);
  const std::vector<BillboardVertex>& vertices = batch.Vertices();
  ASSERT_EQ(vertices.size(), 12u);  // two segments, two triangles each
  // Corners 0 and 1 of the first quad straddle the first point, across the segment and the view.
  for (int corner : {0, 1}) {
    const glm::vec3 offset = vertices[corner].position - points[0];
    EXPECT_NEAR(glm::length(offset), 0.25f, 1e-5f);
    EXPECT_NEAR(glm::dot(offset, points[1] - points[0]), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(offset, camera - points[0]), 0.0f, 1e-5f);
  }
  // The two corners must average to the point itself; the checks above would also pass with both
  // on the same side.
  EXPECT_NEAR(glm::length(vertices[0].position + vertices[1].position - 2.0f * points[0]), 0.0f, 1e-5f);
  // The middle point turns the strip halfway between both segments.
  const glm::vec3 middleOffset = vertices[6].position - points[1];
  // Vertex 6 opens the second segment's quad. The segments run along x and y, so the halfway
  // direction is (1, 1, 0), parallel to the line from the first point to the last.
  EXPECT_NEAR(glm::dot(middleOffset, points[2] - points[0]), 0.0f, 1e-5f);
}

TEST(BillboardBatch, ParticlesSpanTheirSizeAlongTheCameraAxes) {
  const Particle particles[] = {{{1, 2, 3}, 2.0f, {1, 1, 1, 1}}, {{0, 0, 0}, 1.0f, {1, 1, 1, 0.5f}}};
  BillboardBatch batch;
  batch.AddParticles(particles, {0, 0, -1}, {0, 1, 0});
  const std::vector<BillboardVertex>& vertices = batch.Vertices();
  ASSERT_EQ(vertices.size(), 12u);
  glm::vec3 low(1e9f), high(-1e9f);
  // The first six vertices are the first particle's. Its size of 2 reaches 1 each way along right
  // (-z) and up (y) from (1, 2, 3), so y spans 1 to 3, z spans 2 to 4 and x stays at 1.
  for (int i = 0; i < 6; ++i) {
    low = glm::min(low, vertices[i].position);
    high = glm::max(high, vertices[i].position);
  }
  EXPECT_EQ(low, glm::vec3(1, 1, 2));
  EXPECT_EQ(high, glm::vec3(1, 3, 4));
  EXPECT_EQ(vertices[6].colour.a, 0.5f);
  batch.Clear();
  EXPECT_TRUE(batch.Vertices().empty());
}

}  // namespace
}  // namespace platform
