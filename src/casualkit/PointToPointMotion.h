#pragma once
// A small screen element (a currency icon) that, on request, shows at a start point, glides in a straight line to a
// screen point and hides shortly before it arrives.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/UIElement.h"

namespace TeskCasualGameKit {

class PointToPointMotion : public platform::Component {
  PLATFORM_TYPE(PointToPointMotion)
 public:
  static void Describe(platform::TypeBuilder<PointToPointMotion>& t);

  // From the start point's world position (the origin without one) to endScreenPos, at the depth of the element's
  // canvas; a new request stops the running one where it is.
  void GoTo(const platform::Transform* startScreenPoint, glm::vec2 endScreenPos, float startAfter, float duration);

  platform::Ref<platform::UIElement> myUIE;
  platform::RoutineHandle motionEnum;

 private:
  platform::Routine GoingTo(platform::Ref<const platform::Transform> startScreenPoint, glm::vec2 endPos, float startAfter,
                            float duration);
  void ShowElement();
  void HideElement();
  float PlaneDepth(float fallback) const;
};

}  // namespace TeskCasualGameKit
