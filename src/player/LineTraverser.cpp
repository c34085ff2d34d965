/*
 * Hands a path to PathMotion one leg at a time; with `pingPong` the end callback of each leg
 * starts the next with the points reversed.
 */
#include "player/LineTraverser.h"

#include "platform/core/Time.h"

PLATFORM_REGISTER(LineTraverser)

void LineTraverser::Describe(platform::TypeBuilder<LineTraverser>& t) {
  t.Field("speed", &LineTraverser::speed, {0.01, 1e4})
      .Unit("m/s")
      .Field("pingPong", &LineTraverser::pingPong)
      .Field("currentPath", &LineTraverser::currentPath);
}

void LineTraverser::Start() {
  if (!currentPath.empty()) SetPath(currentPath);
}

// The motion's end callback holds `this`, so it must not outlive the component.
void LineTraverser::OnDestroy() { platform::PathMotion::Kill(curMotion); }

void LineTraverser::SetPath(const std::vector<glm::vec3>& path) {
  currentPath = path;
  traverseStartTime = platform::Time::time;
  hasPath = true;
  Traverse(currentPath);
}

// Back and forth: the way back passes the same points in reverse and ends where this leg began.
void LineTraverser::Traverse(std::vector<glm::vec3> points) {
  // Comes before the empty test, so an empty path still ends the motion under way.
  platform::PathMotion::Kill(curMotion);
  if (points.empty()) return;
  std::vector<glm::vec3> back;
  if (pingPong) {
    // The object ends on the last point, so that one is left out: from S along A, B, C the way
    // back is B, A, S, and the next leg A, B, C again.
    back.assign(points.rbegin() + 1, points.rend());
    back.push_back(GetTransform().Position());
  }
  curMotion = platform::PathMotion::Move(GetObject(), std::move(points), speed, platform::PathOrientation::None(),
                                         [this, back = std::move(back)] {
                                           if (!back.empty()) Traverse(back);
                                         });
}
