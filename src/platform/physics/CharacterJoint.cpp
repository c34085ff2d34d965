/*
 * Takes joint limits from data in degrees and hands them on in radians, along with the swing axis
 * that the base class asks for.
 */
#include "platform/physics/CharacterJoint.h"

namespace platform {

void CharacterJoint::Describe(TypeBuilder<CharacterJoint>& t) {
  t.Base<Joint>()
      .Field("swingAxis", &CharacterJoint::swingAxis)
      .Field("twistLimit", &CharacterJoint::twistLimit, {0, 180})
      .Field("swing1Limit", &CharacterJoint::swing1Limit)
      .Field("swing2Limit", &CharacterJoint::swing2Limit);
}

void CharacterJoint::FillLimits(JointDesc& desc) const {
  desc.kind = JointKind::Character;
  // The default of 30 degrees becomes about 0.524 radians.
  desc.twistLimit = glm::radians(twistLimit);
  desc.swing1Limit = glm::radians(swing1Limit);
  desc.swing2Limit = glm::radians(swing2Limit);
}

PLATFORM_REGISTER(CharacterJoint)

}  // namespace platform
