/*
 * Supplies a hinge's kind and its limits in radians: the default -90 to 0 degrees becomes about
 * -1.571 to 0.
 */
#include "platform/physics/HingeJoint.h"

namespace platform {

void HingeJoint::Describe(TypeBuilder<HingeJoint>& t) { t.Base<Joint>().Field("limits", &HingeJoint::limits); }

void HingeJoint::FillLimits(JointDesc& desc) const {
  desc.kind = JointKind::Hinge;
  desc.lowLimit = glm::radians(limits.x);
  desc.highLimit = glm::radians(limits.y);
}

PLATFORM_REGISTER(HingeJoint)

}  // namespace platform
