/*
 * Generates the built-in shapes as indexed triangles with outward normals. Flat shapes are put
 * together from AddFace rectangles; round ones describe a profile of radius, height and normal,
 * which AddLathe turns about the y axis. Both helpers append to the mesh they are given, so a
 * shape can combine several parts. Indices are 16-bit, which limits how many vertices one mesh can
 * hold.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace platform {
namespace {

constexpr int kSegments = 24;
constexpr int kHemisphereRings = 8;

}  // namespace

MeshData MeshBuilder::Build(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::Box:
      return Box();
    case PrimitiveMesh::Sphere:
      return Sphere();
    case PrimitiveMesh::Capsule:
      return Capsule();
    case PrimitiveMesh::Cylinder:
      return Cylinder();
    case PrimitiveMesh::Plane:
      return Plane();
    case PrimitiveMesh::Quad:
      return Quad();
  }
  return {};
}

MeshData MeshBuilder::Box() {
  MeshData mesh;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const glm::vec3 normal = axes[axis] * sign;
      // The next axis in the cycle is always perpendicular to the normal, so it can serve as u.
      AddFace(mesh, normal * 0.5f, normal, axes[(axis + 1) % 3], 0.5f, 0.5f);
    }
  }
  return mesh;
}

MeshData MeshBuilder::Sphere() {
  std::vector<ProfilePoint> profile;
  AddHemisphereProfile(profile, 0.5f, 0.0f, false);
  profile.pop_back();  // the equator would repeat
  AddHemisphereProfile(profile, 0.5f, 0.0f, true);
  MeshData mesh;
  AddLathe(mesh, profile);
  return mesh;
}

MeshData MeshBuilder::Capsule() {
  std::vector<ProfilePoint> profile;
  // Both equators stay, at y = -0.5 and 0.5: the lathe joins them into the straight wall, for a
  // total height of 2.
  AddHemisphereProfile(profile, 0.5f, -0.5f, false);
  AddHemisphereProfile(profile, 0.5f, 0.5f, true);
  MeshData mesh;
  AddLathe(mesh, profile);
  return mesh;
}

MeshData MeshBuilder::Cylinder() {
  // Three separate profiles repeat the rim vertices, so caps and wall keep their own normals and
  // the edges stay sharp.
  const ProfilePoint bottom[] = {{0.0f, -1.0f, {0, -1}}, {0.5f, -1.0f, {0, -1}}};
  const ProfilePoint side[] = {{0.5f, -1.0f, {1, 0}}, {0.5f, 1.0f, {1, 0}}};
  const ProfilePoint top[] = {{0.5f, 1.0f, {0, 1}}, {0.0f, 1.0f, {0, 1}}};
  MeshData mesh;
  AddLathe(mesh, bottom);
  AddLathe(mesh, side);
  AddLathe(mesh, top);
  return mesh;
}

MeshData MeshBuilder::Plane() {
  MeshData mesh;
  AddFace(mesh, glm::vec3(0.0f), {0, 1, 0}, {0, 0, 1}, 5.0f, 5.0f);
  return mesh;
}

MeshData MeshBuilder::Quad() {
  MeshData mesh;
  AddFace(mesh, glm::vec3(0.0f), {0, 0, -1}, {0, 1, 0}, 0.5f, 0.5f);
  return mesh;
}

void MeshBuilder::AddFace(MeshData& mesh, const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& u,
                          float halfU, float halfV) {
  // v = n × u makes u × v = n, so the corners below run counter-clockwise around the normal.
  const glm::vec3 v = glm::cross(normal, u);
  // Offsets the indices past the vertices already there, so that the six faces of Box can share
  // one mesh.
  const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
  const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const auto& corner : corners) {
    mesh.vertices.push_back({centre + u * (corner[0] * halfU) + v * (corner[1] * halfV), normal});
  }
  for (int index : {0, 1, 2, 0, 2, 3}) {
    mesh.indices.push_back(static_cast<std::uint16_t>(first + index));
  }
}

// The profile must run from the bottom pole up the outside to the top; reversed, the triangles
// would face inwards.
void MeshBuilder::AddLathe(MeshData& mesh, std::span<const ProfilePoint> profile) {
  const auto first = static_cast<int>(mesh.vertices.size());
  const int ringSize = kSegments + 1;  // the seam repeats so every ring closes on itself
  for (const ProfilePoint& point : profile) {
    for (int segment = 0; segment <= kSegments; ++segment) {
      const float angle = glm::two_pi<float>() * static_cast<float>(segment) / kSegments;
      const glm::vec3 radial(std::cos(angle), 0.0f, std::sin(angle));
      mesh.vertices.push_back({radial * point.radius + glm::vec3(0, point.y, 0),
                               glm::normalize(radial * point.normal.x + glm::vec3(0, point.normal.y, 0))});
    }
  }
  for (int ring = 0; ring + 1 < static_cast<int>(profile.size()); ++ring) {
    for (int segment = 0; segment < kSegments; ++segment) {
      const int a = first + ring * ringSize + segment;
      const int b = a + 1;
      const int c = a + ringSize;
      const int d = c + 1;
      // With c one ring further along the profile and b one segment on, a, c, b runs
      // counter-clockwise around the outward normal, as in AddFace.
      for (int index : {a, c, b, b, c, d}) {
        mesh.indices.push_back(static_cast<std::uint16_t>(index));
      }
    }
  }
}

void MeshBuilder::AddHemisphereProfile(std::vector<ProfilePoint>& profile, float radius, float centreY, bool upper) {
  for (int ring = 0; ring <= kHemisphereRings; ++ring) {
    const float t = static_cast<float>(ring) / kHemisphereRings;
    // The lower half runs from pole to equator and the upper from equator to pole: ring 4 of 8
    // lies at -45 or +45 degrees.
    const float latitude = glm::half_pi<float>() * (upper ? t : t - 1.0f);
    const glm::vec2 normal(std::cos(latitude), std::sin(latitude));
    profile.push_back({radius * normal.x, centreY + radius * normal.y, normal});
  }
}

}  // namespace platform
