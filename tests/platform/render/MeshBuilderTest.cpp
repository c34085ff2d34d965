/*
 * Checks the built-in meshes' extents, normals and winding without a graphics device. Both tests
 * walk the same table of primitives and build each mesh afresh, so a new primitive is covered once
 * it has a row there.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"

namespace platform {
namespace {

// The expected bounding box of one primitive, as its lowest and highest corner.
struct PrimitiveCase {
  PrimitiveMesh mesh;
  const char* name;
  glm::vec3 min;
  glm::vec3 max;
};

const PrimitiveCase kPrimitives[] = {
    {PrimitiveMesh::Box, "box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {PrimitiveMesh::Capsule, "capsule", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveMesh::Cylinder, "cylinder", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {PrimitiveMesh::Plane, "plane", {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    {PrimitiveMesh::Quad, "quad", {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
};

TEST(MeshBuilder, PrimitivesHaveTheirDocumentedSize) {
  for (const PrimitiveCase& c : kPrimitives) {
    const MeshData mesh = MeshBuilder::Build(c.mesh);
    ASSERT_FALSE(mesh.vertices.empty()) << c.name;
    // The bounds start inverted, so the first vertex replaces both.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& vertex : mesh.vertices) {
      low = glm::min(low, vertex.position);
      high = glm::max(high, vertex.position);
      EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f) << c.name;
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(low[axis], c.min[axis], 1e-4f) << c.name << " axis " << axis;
      EXPECT_NEAR(high[axis], c.max[axis], 1e-4f) << c.name << " axis " << axis;
    }
  }
}

// The device culls by winding, so an inward triangle would vanish on screen.
TEST(MeshBuilder, EveryTriangleWindsTowardsItsNormals) {
  for (const PrimitiveCase& c : kPrimitives) {
    const MeshData mesh = MeshBuilder::Build(c.mesh);
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << c.name;
    int checked = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      // at() throws on an index beyond the vertices, so a bad index fails the test instead of
      // reading stray memory.
      const MeshVertex& a = mesh.vertices.at(mesh.indices[i]);
      const MeshVertex& b = mesh.vertices.at(mesh.indices[i + 1]);
      const MeshVertex& d = mesh.vertices.at(mesh.indices[i + 2]);
      // For corners (0,0,0), (1,0,0) and (0,1,0) this gives (0,0,1). The normals are summed
      // because they differ from corner to corner on curved surfaces.
      const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
      if (glm::length(face) < 1e-7f) {
        continue;  // the collapsed triangles at a pole
      }
      EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << c.name << " triangle " << i / 3;
      ++checked;
    }
    // Guards against passing only because each triangle was skipped as collapsed.
    EXPECT_GT(checked, 0) << c.name;
  }
}

}  // namespace
}  // namespace platform
