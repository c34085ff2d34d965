/*
 * Builds ribbons, particles and ground discs as quads in one growing vertex list, six vertices
 * each. Every Add method works out four corners and passes them to AddQuad in order around the
 * edge.
 */
#include "platform/render/BillboardBatch.h"

#include <algorithm>

namespace platform {

void BillboardBatch::AddPolyline(std::span<const glm::vec3> points, float width, const glm::vec4& colour,
                                 const glm::vec3& cameraPosition) {
  // Written as i + 1 < size so that an empty span does not wrap around; fewer than two points add
  // nothing. Neighbouring segments compute the same side at their shared point, so the ribbon has
  // no gaps.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec3 sideA = SideAt(points, i, cameraPosition) * (width * 0.5f);
    const glm::vec3 sideB = SideAt(points, i + 1, cameraPosition) * (width * 0.5f);
    const glm::vec3 corners[4] = {points[i] - sideA, points[i] + sideA, points[i + 1] + sideB, points[i + 1] - sideB};
    AddQuad(corners, colour);
  }
}

void BillboardBatch::AddParticles(std::span<const Particle> particles, const glm::vec3& right, const glm::vec3& up) {
  for (const Particle& particle : particles) {
    // Size is the full edge length only if right and up have unit length.
    const glm::vec3 r = right * (particle.size * 0.5f);
    const glm::vec3 u = up * (particle.size * 0.5f);
    const glm::vec3 corners[4] = {particle.position - r - u, particle.position + r - u, particle.position + r + u,
                                  particle.position - r + u};
    AddQuad(corners, particle.colour);
  }
}

void BillboardBatch::AddGroundDisc(const glm::vec3& centre, float radius, const glm::vec4& colour) {
  // The small lift keeps the disc from fighting for depth with ground at the same height.
  const glm::vec3 lifted = centre + glm::vec3(0.0f, 0.01f, 0.0f);
  const glm::vec3 x(radius, 0.0f, 0.0f), z(0.0f, 0.0f, radius);
  const glm::vec3 corners[4] = {lifted - x - z, lifted + x - z, lifted + x + z, lifted - x + z};
  AddQuad(corners, colour);
}

glm::vec3 BillboardBatch::SideAt(std::span<const glm::vec3> points, std::size_t index,
                                 const glm::vec3& cameraPosition) {
  // Neighbours are clamped at the ends: of three points, the first uses 0 and 1, the middle 0 and
  // 2, the last 1 and 2.
  const glm::vec3 next = points[std::min(index + 1, points.size() - 1)];
  const glm::vec3 previous = points[index == 0 ? 0 : index - 1];
  const glm::vec3 side = glm::cross(next - previous, cameraPosition - points[index]);
  const float length = glm::length(side);
  // A segment pointing at the camera has no facing side; any perpendicular will do.
  return length > 1e-6f ? side / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

void BillboardBatch::AddQuad(const glm::vec3 (&corners)[4], const glm::vec4& colour, glm::vec2 uvMin,
                             glm::vec2 uvMax) {
  const glm::vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  // Two triangles share the diagonal from corner 0 to corner 2; corners given crosswise would fold
  // the quad.
  for (int index : {0, 1, 2, 0, 2, 3}) {
    myVertices.push_back({corners[index], uvs[index], colour});
  }
}

}  // namespace platform
