#pragma once
// Draws one built-in mesh with its object's world placement, a colour and, if it casts one, a ground shadow.
#include <cstdint>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class RenderDevice;

class MeshRenderer : public Component {
  PLATFORM_TYPE(MeshRenderer)
 public:
  static void Describe(TypeBuilder<MeshRenderer>& t);

  void OnEnable() override;
  void OnDisable() override;

  // The mesh, then, if it casts one, a blob straight below it on the ground plane at groundHeight, fading with
  // the height above it.
  void Draw(RenderDevice& device, float groundHeight);
  // The object's world matrix with offset and size applied in its local space.
  const glm::mat4& ModelMatrix();

  // "Box", "Sphere", "Capsule", "Cylinder", "Plane" or "Quad"; any other name draws a magenta box.
  std::string mesh = "Box";
  Color color = Color::White();
  bool castShadows = true;
  glm::vec3 offset{0.0f};
  glm::vec3 size{1.0f};

 private:
  void ResolveMesh();
  // Below the model matrix the last call of ModelMatrix made.
  void DrawShadow(RenderDevice& device, float groundHeight) const;

  MeshId curMesh = ToMeshId(PrimitiveMesh::Box);
  bool curMeshKnown = true;
  std::string lastMeshName;
  bool myMeshResolved = false;
  glm::mat4 curModel{1.0f};
  float curModelWidth = 1.0f;  // the wider of the model's x and z extents, for the shadow's footprint
  std::uint64_t lastVersion = std::numeric_limits<std::uint64_t>::max();
  glm::vec3 lastOffset{0.0f};
  glm::vec3 lastSize{1.0f};
};

}  // namespace platform
