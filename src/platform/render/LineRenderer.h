#pragma once
// A polyline through a list of points, drawn as a camera-facing strip (the drawn path of a stroke).
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class RenderDevice;

class LineRenderer : public Component {
  PLATFORM_TYPE(LineRenderer)
 public:
  static void Describe(TypeBuilder<LineRenderer>& t);

  void OnEnable() override;
  void OnDisable() override;

  int PositionCount() const { return static_cast<int>(positions.size()); }
  // New points start at the origin; shrinking keeps the storage for the next stroke.
  void SetPositionCount(int count);
  void SetPosition(int index, const glm::vec3& position);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::span<const glm::vec3> points);
  // The points in the world, whichever space they are kept in; `out` is cleared first.
  void GetWorldPositions(std::vector<glm::vec3>& out) const;

  void Draw(RenderDevice& device);

  std::vector<glm::vec3> positions;
  float width = 0.1f;
  Color color = Color::White();
  // Otherwise the points are in the object's local space.
  bool useWorldSpace = true;

 private:
  bool IsValidIndex(int index, const char* operation) const;

  std::vector<glm::vec3> myWorldPoints;
};

}  // namespace platform
