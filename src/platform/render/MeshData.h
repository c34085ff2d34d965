#pragma once
// Vertex and index lists of a mesh as built on the CPU, before any device uploads them.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
};

// Triangles list their corners so that cross(b − a, c − a) points outwards.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
};

}  // namespace platform
