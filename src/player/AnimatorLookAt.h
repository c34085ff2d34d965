#pragma once
// Turns the character's head and upper body towards a world point through the animator's look-at pass; the
// weight fades in and out along an eased curve.
#include <glm/glm.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"

class AnimatorLookAt : public platform::Component {
  PLATFORM_TYPE(AnimatorLookAt)
 public:
  static void Describe(platform::TypeBuilder<AnimatorLookAt>& t);

  void Start() override;
  void OnAnimatorIK(int layerIndex) override;

  // Fades the weight to 1 over `duration`, stopping a running fade where it stands.
  void StartLookingAt(const glm::vec3& pos, float duration);
  // Moves the target and switches the look-at on at whatever weight is current.
  void LookAtPosition(const glm::vec3& pos);
  // Fades the weight to 0 over 0.25 s; the look-at stays applied until the fade ends.
  void StopLookingAt();

  platform::Ref<platform::Animator> myAnim;
  bool looking = false;
  glm::vec3 targetPos{0.0f};
  float curWeight = 0.0f;
  platform::RoutineHandle changingLookAtWeightEnum;

 private:
  void StartFade(float targetWeight, bool lookingAtTarget, float duration);
  platform::Routine ChangingLookAtWeight(float targetWeight, bool lookingAtTarget, float duration);
};
