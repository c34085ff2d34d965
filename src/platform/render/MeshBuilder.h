#pragma once
// Builds the game's primitive meshes (boxes, spheres, capsules, cylinders, planes, quads) once at start.
#include <span>

#include "platform/render/MeshData.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class MeshBuilder {
 public:
  static MeshData Build(PrimitiveMesh mesh);

  static MeshData Box();
  static MeshData Sphere();
  static MeshData Capsule();
  static MeshData Cylinder();
  static MeshData Plane();
  static MeshData Quad();

 private:
  // A point of a profile turned around the y axis; normal is (outward radial part, y part).
  struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;
  };

  static void AddFace(MeshData& mesh, const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& u, float halfU,
                      float halfV);
  // Profiles run from the bottom to the top along the outside, which keeps the winding outwards.
  static void AddLathe(MeshData& mesh, std::span<const ProfilePoint> profile);
  static void AddHemisphereProfile(std::vector<ProfilePoint>& profile, float radius, float centreY, bool upper);
};

}  // namespace platform
