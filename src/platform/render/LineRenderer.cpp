/*
 * Keeps the points of a polyline and passes them to the render device in world space. Enabling and
 * disabling the component adds it to and removes it from RenderSystem's list, and Draw converts
 * local points through GetWorldPositions first.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/ColorVector.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"

namespace platform {

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions)
      .Field("width", &LineRenderer::width, {0, 1e4})
      .Field("color", &LineRenderer::color)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace);
}
PLATFORM_REGISTER(LineRenderer)

void LineRenderer::OnEnable() { RenderSystem::LineRenderers().Add(this); }

void LineRenderer::OnDisable() { RenderSystem::LineRenderers().Remove(this); }

void LineRenderer::SetPositionCount(int count) { positions.resize(static_cast<std::size_t>(std::max(count, 0))); }

// Logs a bad index with the valid range, 0..2 for three points; SetPosition then changes nothing
// and GetPosition returns zero.
bool LineRenderer::IsValidIndex(int index, const char* operation) const {
  if (index >= 0 && index < PositionCount()) return true;
  Log::ErrorOnce("LineRenderer on '" + GetObject().Name() + "': " + operation + " index " + std::to_string(index) +
             " outside 0.." + std::to_string(PositionCount() - 1));
  return false;
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (IsValidIndex(index, "SetPosition")) positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return IsValidIndex(index, "GetPosition") ? positions[static_cast<std::size_t>(index)] : glm::vec3(0.0f);
}

void LineRenderer::SetPositions(std::span<const glm::vec3> points) { positions.assign(points.begin(), points.end()); }

void LineRenderer::GetWorldPositions(std::vector<glm::vec3>& out) const {
  out.clear();
  if (useWorldSpace) {
    out.assign(positions.begin(), positions.end());
    return;
  }
  const glm::mat4 toWorld = GetTransform().LocalToWorldMatrix();
  // The fourth component of 1 makes the object's translation apply to the point.
  for (const glm::vec3& point : positions) out.emplace_back(toWorld * glm::vec4(point, 1.0f));
}

void LineRenderer::Draw(RenderDevice& device) {
  // A single point has no segment to draw.
  if (positions.size() < 2) return;
  if (useWorldSpace) {
    device.DrawLines(positions, width, ColorVector::Rgba(color));
    return;
  }
  // The member vector keeps its storage between frames, so a line of steady length does not
  // allocate on each draw.
  GetWorldPositions(myWorldPoints);
  device.DrawLines(myWorldPoints, width, ColorVector::Rgba(color));
}

}  // namespace platform
