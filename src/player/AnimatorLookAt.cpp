/*
 * Blends a look-at pose in and out by fading one weight in a coroutine. StartLookingAt and
 * StopLookingAt both go through StartFade, while OnAnimatorIK hands the current weight and target
 * to the animator. LookAtPosition can move the target during a fade without disturbing the weight.
 */
#include "player/AnimatorLookAt.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "utilities/MotionEquations.h"

PLATFORM_REGISTER(AnimatorLookAt)

namespace {
constexpr float kStopDuration = 0.25f;
constexpr int kEasePower = 2;
// The body follows the head at half its weight, so the upper body leans without twisting.
constexpr float kBodyShare = 0.5f;
}  // namespace

void AnimatorLookAt::Describe(platform::TypeBuilder<AnimatorLookAt>& t) {
  t.Method("StopLookingAt", &AnimatorLookAt::StopLookingAt);
}

void AnimatorLookAt::Start() { myAnim = GetComponent<platform::Animator>(); }

void AnimatorLookAt::OnAnimatorIK(int /*layerIndex*/) {
  if (!looking || !myAnim) return;
  myAnim->SetLookAtWeight(curWeight, curWeight * kBodyShare, curWeight);
  myAnim->SetLookAtPosition(targetPos);
}

void AnimatorLookAt::StartLookingAt(const glm::vec3& pos, float duration) {
  // Switches the look-at on before the fade, so the rising weight is applied from the start.
  LookAtPosition(pos);
  StartFade(1.0f, true, duration);
}

void AnimatorLookAt::LookAtPosition(const glm::vec3& pos) {
  looking = true;
  targetPos = pos;
}

void AnimatorLookAt::StopLookingAt() { StartFade(0.0f, false, kStopDuration); }

void AnimatorLookAt::StartFade(float targetWeight, bool lookingAtTarget, float duration) {
  // Two fades running together would both write curWeight, so the earlier one is stopped first.
  if (changingLookAtWeightEnum) StopCoroutine(changingLookAtWeightEnum);
  changingLookAtWeightEnum = StartCoroutine(ChangingLookAtWeight(targetWeight, lookingAtTarget, duration));
}

platform::Routine AnimatorLookAt::ChangingLookAtWeight(float targetWeight, bool lookingAtTarget, float duration) {
  const float startTime = platform::Time::time;
  // Starting from the current weight avoids a jump when a fade is interrupted: stopping at 0.6
  // fades from 0.6 to 0.
  const float initialWeight = curWeight;
  const float low = std::min(initialWeight, targetWeight);
  const float high = std::max(initialWeight, targetWeight);
  // A zero duration skips the loop, and with it the division, and lands on the target at once.
  while (platform::Time::time < startTime + duration) {
    const float eased = TeskUtilities::MotionEquations::EaseOut((platform::Time::time - startTime) / duration,
                                                                kEasePower);
    // Holds the weight between its two ends whatever the curve returns.
    curWeight = std::clamp(initialWeight + (targetWeight - initialWeight) * eased, low, high);
    co_await platform::NextFrame{};
  }
  curWeight = targetWeight;
  // Left until last so the pose fades out instead of snapping off.
  looking = lookingAtTarget;
}
