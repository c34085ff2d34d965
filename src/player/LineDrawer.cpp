/*
 * Collects world points into a line renderer, whose positions are the path itself. The first Draw
 * opens a stroke and later ones extend it, StopDrawing closes it but leaves the points, and Clear
 * or the end of a FadeOut removes them. Without a Clear in between, the next stroke continues the
 * same line. curPosIndex has to match the renderer's point count, so both change together in Store
 * and Clear.
 */
#include "player/LineDrawer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "utilities/CompactCouroutines.h"

PLATFORM_REGISTER(LineDrawer)

void LineDrawer::Describe(platform::TypeBuilder<LineDrawer>& t) {
  t.Field("lineRenderer", &LineDrawer::lineRenderer)
      .Field("minimumSegmentLength", &LineDrawer::minimumSegmentLength, {0.001, 1000})
      .Unit("m")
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
  // Measured from the last stored point, not the last call, so slow movement adds up: with a
  // minimum of 0.1, steps of 0.04 store the third point.
  if (glm::distance(lastPos, drawerPos) > minimumSegmentLength) Store(drawerPos);
}

void LineDrawer::StopDrawing() {
  if (!isActive) return;
  drawing = false;
  OnEndDrawing.Invoke();
}

void LineDrawer::ChangeActiveState(bool active) { isActive = active; }

void LineDrawer::Clear() {
  StopFading();
  if (platform::LineRenderer* line = lineRenderer.Get()) line->SetPositionCount(0);
  curPosIndex = 0;
  lastPos = glm::vec3(9999.0f);
}

void LineDrawer::FadeOut(float duration) {
  // Puts the full opacity back before it is read below; a fade restarted half way would otherwise
  // take the faded value as the line's own.
  StopFading();
  platform::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  curLineAlpha = line->color.a;
  fadingEnum = StartCoroutine(TeskUtilities::CompactCouroutines::CompactCoroutine(
      0.0f, duration, [this](float t) { SetLineAlpha(curLineAlpha * (1.0f - t)); }, {},
      [this] {
        fadingEnum = {};  // ended: Clear must not stop the routine it is called from
        // StopFading does nothing once the handle is empty, so the opacity is restored here.
        SetLineAlpha(curLineAlpha);
        Clear();
      }));
}

void LineDrawer::StopFading() {
  if (!fadingEnum) return;
  StopCoroutine(fadingEnum);
  fadingEnum = {};
  SetLineAlpha(curLineAlpha);
}

void LineDrawer::SetLineAlpha(float alpha) {
  if (platform::LineRenderer* line = lineRenderer.Get()) line->color.a = alpha;
}

void LineDrawer::MoveFirstPoint(const glm::vec3& point) {
  platform::LineRenderer* line = lineRenderer.Get();
  if (line && line->PositionCount() > 0) line->SetPosition(0, point);
}

std::vector<glm::vec3> LineDrawer::GetPath() const {
  const platform::LineRenderer* line = lineRenderer.Get();
  return line ? line->positions : std::vector<glm::vec3>{};
}

float LineDrawer::PathLength(int from) const {
  const platform::LineRenderer* line = lineRenderer.Get();
  if (!line) return 0.0f;
  float length = 0.0f;
  // With four points, a `from` of 1 adds legs 1-2 and 2-3 and leaves out 0-1; a negative `from`
  // counts as 0.
  for (int i = std::max(from, 0) + 1; i < line->PositionCount(); ++i) {
    length += glm::distance(line->positions[static_cast<size_t>(i - 1)], line->positions[static_cast<size_t>(i)]);
  }
  return length;
}

void LineDrawer::Store(const glm::vec3& point) {
  platform::LineRenderer* line = lineRenderer.Get();
  if (!line) return;
  // The count grows first, so that curPosIndex, equal to the old count, names the new last slot.
  line->SetPositionCount(line->PositionCount() + 1);
  line->SetPosition(curPosIndex, point);
  lastPos = point;
  ++curPosIndex;
}

