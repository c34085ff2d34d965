#pragma once
// A shoulder, hip or neck joint: twist about `axis`, swing in a cone about `swingAxis` and the axis across both.
#include "platform/physics/Joint.h"

namespace platform {

class CharacterJoint : public Joint {
  PLATFORM_TYPE(CharacterJoint)
 public:
  static void Describe(TypeBuilder<CharacterJoint>& t);

  glm::vec3 swingAxis{0.0f, 0.0f, 1.0f};
  float twistLimit = 30.0f;   // degrees either way
  float swing1Limit = 45.0f;  // degrees, about swingAxis
  float swing2Limit = 45.0f;  // degrees, about axis x swingAxis

 protected:
  void FillLimits(JointDesc& desc) const override;
  glm::vec3 SwingAxis() const override { return swingAxis; }
};

}  // namespace platform
