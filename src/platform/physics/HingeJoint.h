#pragma once
// A knee or elbow joint: turns about `axis` between limits.x and limits.y degrees.
#include "platform/physics/Joint.h"

namespace platform {

class HingeJoint : public Joint {
  PLATFORM_TYPE(HingeJoint)
 public:
  static void Describe(TypeBuilder<HingeJoint>& t);

  glm::vec2 limits{-90.0f, 0.0f};  // min, max degrees

 protected:
  void FillLimits(JointDesc& desc) const override;
};

}  // namespace platform
