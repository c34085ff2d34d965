/*
 * Routines that shake a camera and fade an image in and out, spread over frames by waiting inside
 * their loops. Restart puts one into a caller's slot after stopping what ran there. A stopped
 * routine skips its closing lines, so the next one sets its position or alpha outright and does
 * not build on what was left.
 */
#include "camera/CameraEffects.h"

#include <algorithm>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "utilities/MotionEquations.h"
#include "utilities/Yielders.h"

namespace TeskUtilities {

void CameraEffects::Restart(platform::Component& host, platform::RoutineHandle& slot, platform::Routine routine) {
  if (slot) host.StopCoroutine(slot);
  slot = host.StartCoroutine(std::move(routine));
}

platform::Routine CameraEffects::Shaking(platform::Transform& camera, const glm::vec3& rest, glm::vec3& offset,
                                         float power, float duration) {
  const float startTime = platform::Time::time;
  // The resting place is a reference read anew each frame, so a camera framed again during the
  // shake is shaken around its new place. Offsets are added to it and not to the last position, so
  // they do not pile up.
  while (platform::Time::time < startTime + duration) {
    const float x = platform::Random::Range(-power, power);
    const float y = platform::Random::Range(-power, power);
    const float z = platform::Random::Range(-power, power);
    offset = {x, y, z};
    camera.SetPosition(rest + offset);
    co_await platform::NextFrame{};
  }
  offset = glm::vec3(0.0f);
  camera.SetPosition(rest);
}

// The phases are copied into the routine, but the flasher is a reference and must outlive it.
platform::Routine CameraEffects::PlayFlash(const platform::Ref<platform::Image>& flasher, Phases phases) {
  // Made transparent before it is switched on, so no old alpha shows.
  SetAlpha(flasher, phases, 0.0f);
  if (flasher) flasher->GetObject().SetActive(true);
  float startTime = platform::Time::time;
  // A length of zero skips the fade and the division by it. With show 0.2 and power 0.8, the alpha
  // 0.05 s in is 0.2.
  if (phases.show > 0.0f) {
    while (platform::Time::time < startTime + phases.show) {
      SetAlpha(flasher, phases, Lerp(0.0f, phases.power, (platform::Time::time - startTime) / phases.show));
      co_await platform::NextFrame{};
    }
  }
  // The loop stops short of full power, so it is set here.
  SetAlpha(flasher, phases, phases.power);
  if (phases.visible > 0.0f) co_await Yielders::GetWaitForSeconds(phases.visible);
  if (phases.hide > 0.0f) {
    // The fade out counts from its own start.
    startTime = platform::Time::time;
    while (platform::Time::time < startTime + phases.hide) {
      const float t = (platform::Time::time - startTime) / phases.hide;
      SetAlpha(flasher, phases, Lerp(phases.power, 0.0f, MotionEquations::EaseIn(t, 2)));
      co_await platform::NextFrame{};
    }
  }
  SetAlpha(flasher, phases, 0.0f);
  if (flasher) flasher->GetObject().SetActive(false);
}

// The clamp holds the result at the end values when a frame overshoots.
float CameraEffects::Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

// Only the alpha is the routine's; red, green and blue stay the record's.
void CameraEffects::SetAlpha(const platform::Ref<platform::Image>& flasher, const Phases& phases, float alpha) {
  if (!flasher) return;
  flasher->color = {phases.color.r, phases.color.g, phases.color.b, alpha};
}

}  // namespace TeskUtilities
