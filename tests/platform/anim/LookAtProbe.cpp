/*
 * Publishes the weights and the target under the names that scene data uses, and hands them to the
 * Animator on the same object from the IK callback. The call counters stay unpublished.
 */
#include "LookAtProbe.h"

#include "platform/anim/Animator.h"

namespace anim_tests {

void LookAtProbe::Describe(platform::TypeBuilder<LookAtProbe>& t) {
  t.Field("weight", &LookAtProbe::weight)
      .Field("bodyWeight", &LookAtProbe::bodyWeight)
      .Field("headWeight", &LookAtProbe::headWeight)
      .Field("target", &LookAtProbe::target);
}

void LookAtProbe::OnAnimatorIK(int layer) {
  ++calls;
  lastLayer = layer;
  auto* animator = GetComponent<platform::Animator>();
  animator->SetLookAtWeight(weight, bodyWeight, headWeight);
  animator->SetLookAtPosition(target);
}

PLATFORM_REGISTER(LookAtProbe)

}  // namespace anim_tests
