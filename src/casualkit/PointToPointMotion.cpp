#include "casualkit/PointToPointMotion.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

namespace TeskCasualGameKit {

PLATFORM_REGISTER(PointToPointMotion)

namespace {
// Shown this long at the start point before the glide begins.
constexpr float kShowTime = 0.2f;
// The share of the glide after which the element starts hiding.
constexpr float kHideFrom = 0.9f;
}  // namespace

void PointToPointMotion::Describe(platform::TypeBuilder<PointToPointMotion>& t) {
  t.Field("myUIE", &PointToPointMotion::myUIE);
}

void PointToPointMotion::GoTo(const platform::Transform* startScreenPoint, glm::vec2 endScreenPos, float startAfter,
                              float duration) {
  if (motionEnum) StopCoroutine(motionEnum);
  motionEnum = StartCoroutine(GoingTo(startScreenPoint, endScreenPos, startAfter, duration));
}

platform::Routine PointToPointMotion::GoingTo(platform::Ref<const platform::Transform> startScreenPoint, glm::vec2 endPos,
                                              float startAfter, float duration) {
  HideElement();
  co_await platform::WaitForSeconds(startAfter);
  const glm::vec3 start = startScreenPoint ? startScreenPoint->Position() : glm::vec3(0.0f);
  // The canvas's plane, not depth 0: an icon on a layer set back from the screen must not drift out of it.
  const glm::vec3 end(endPos, PlaneDepth(start.z));
  platform::Transform& transform = GetTransform();
  transform.SetPosition(start);
  ShowElement();
  co_await platform::WaitForSeconds(kShowTime);
  const float startTime = platform::Time::time;
  bool hidden = false;
  while (true) {
    const float now = platform::Time::time;
    if (now >= startTime + duration) {
      if (!hidden) HideElement();
      co_return;
    }
    const float t = (now - startTime) / duration;
    transform.SetPosition(glm::mix(start, end, std::clamp(t, 0.0f, 1.0f)));
    if (t > kHideFrom && !hidden) {
      HideElement();
      hidden = true;
    }
    co_await platform::NextFrame{};
  }
}

void PointToPointMotion::ShowElement() {
  if (myUIE) myUIE->Show(true);
}

void PointToPointMotion::HideElement() {
  if (myUIE) myUIE->Hide(true);
}

float PointToPointMotion::PlaneDepth(float fallback) const {
  platform::Canvas* canvas = GetComponentInParent<platform::Canvas>();
  if (!canvas) return fallback;
  // A camera-mode canvas follows its camera only when asked.
  canvas->Refresh();
  return canvas->GetTransform().Position().z;
}

}  // namespace TeskCasualGameKit
