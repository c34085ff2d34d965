#pragma once
// Builds a frame's lines, particles, ground shadows and world texts as plain triangles, one draw for each kind.
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderTypes.h"

namespace platform {

struct BillboardVertex {
  glm::vec3 position;
  glm::vec2 uv;  // 0..1 across a particle; the shader rounds particles off with it
  glm::vec4 colour;
};

class BillboardBatch {
 public:
  void Clear() { myVertices.clear(); }
  // The strip turns about each segment to face the camera.
  void AddPolyline(std::span<const glm::vec3> points, float width, const glm::vec4& colour,
                   const glm::vec3& cameraPosition);
  // right and up are the camera's axes in the world.
  void AddParticles(std::span<const Particle> particles, const glm::vec3& right, const glm::vec3& up);

  // Corners counter-clockwise from the lower left; uv runs from uvMin there to uvMax at the third corner (the atlas
  // coordinates of a glyph of a world text).
  void AddQuad(const glm::vec3 (&corners)[4], const glm::vec4& colour, glm::vec2 uvMin = {0.0f, 0.0f},
               glm::vec2 uvMax = {1.0f, 1.0f});

  // A horizontal disc, lifted a little so it does not fight the ground for depth.
  void AddGroundDisc(const glm::vec3& centre, float radius, const glm::vec4& colour);

  const std::vector<BillboardVertex>& Vertices() const { return myVertices; }

 private:
  static glm::vec3 SideAt(std::span<const glm::vec3> points, std::size_t index, const glm::vec3& cameraPosition);

  std::vector<BillboardVertex> myVertices;
};

}  // namespace platform
