/*
 * Builds a stroke inside a line renderer, which holds the only copy of the points. Draw takes
 * world positions and passes those far enough apart to Store; GetPath reads them back. StopDrawing
 * ends the stroke but keeps its points, so without a Clear in between the next stroke is appended
 * to the old line.
 */
#include "player/LineDrawer.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"

PLATFORM_REGISTER(LineDrawer)

void LineDrawer::Describe(platform::TypeBuilder<LineDrawer>& t) {
  t.Field("lineRenderer", &LineDrawer::lineRenderer)
      .Field("minimumSegmentLength", &LineDrawer::minimumSegmentLength, {0.001, 1000})
      .Field("isActive", &LineDrawer::isActive)
      .NamedEvent("OnStartDrawing", &LineDrawer::OnStartDrawing)
      .NamedEvent("OnEndDrawing", &LineDrawer::OnEndDrawing)
      .Method("StopDrawing", &LineDrawer::StopDrawing)
      .Method("Clear", &LineDrawer::Clear);
}

void LineDrawer::Start() {
  if (!lineRenderer) {
    platform::Log::Error("LineDrawer on '" + GetObject().Name() + "' has no lineRenderer: it draws nothing");
  }
  Clear();
}

void LineDrawer::Draw(const glm::vec3& drawerPos) {
  if (!isActive) return;
  if (!drawing) {
    drawing = true;
    OnStartDrawing.Invoke();
    Store(drawerPos);
    return;
  }
  // Measured from the last stored point, so slow moves add up: at 0.1, points at x 0, 0.06 and
  // 0.12 keep 0 and 0.12.
  if (glm::distance(lastPos, drawerPos) > minimumSegmentLength) Store(drawerPos);
}

void LineDrawer::StopDrawing() {
  if (!isActive) return;
  drawing = false;
  OnEndDrawing.Invoke();
}

void LineDrawer::ChangeActiveState(bool active) { isActive = active; }

void LineDrawer::Clear() {
  if (platform::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
  curPosIndex = 0;
  lastPos = glm::vec3(9999.0f);
}

void LineDrawer::MoveFirstPoint(const glm::vec3& point) {
  platform::LineRenderer* line = lineRenderer.Get();
  if (line && line->PositionCount() > 0) line->SetPosition(0, point);
}

std::vector<glm::vec3> LineDrawer::GetPath() const {
  const platform::LineRenderer* line = lineRenderer.Get();
  return line ? line->positions : std::vector<glm::vec3>{};
}

void LineDrawer::Store(const glm::vec3& point) {
  platform::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  line->SetPositionCount(line->PositionCount() + 1);
  // curPosIndex must equal the count before the growth, which holds because Clear resets both
  // together.
  line->SetPosition(curPosIndex, point);
  lastPos = point;
  ++curPosIndex;
}

