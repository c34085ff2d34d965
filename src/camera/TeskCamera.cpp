#include "camera/TeskCamera.h"

#include "camera/CameraEffects.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "utilities/CompactCouroutines.h"
#include "utilities/MotionEquations.h"

namespace TeskUtilities {

namespace {

// Looking back along the view's forward axis, upright in the world. A view facing straight up or down has no
// upright; its own up axis then gives the camera's.
glm::quat FacingView(const glm::vec3& forward, const glm::vec3& viewUp) {
  constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
  const glm::vec3 side = glm::cross(forward, kWorldUp);
  return glm::quatLookAtLH(-forward, glm::dot(side, side) < 1e-8f ? viewUp : kWorldUp);
}

// Unclamped, the shorter way round.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float s) {
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from + (to - from) * s);
}

}  // namespace

void TeskCamera::Describe(platform::TypeBuilder<TeskCamera>& t) {
  t.Field("initialView", &TeskCamera::initialView)
      .Field("camAdaptionType", &TeskCamera::camAdaptionType)
      .Field("flasher", &TeskCamera::flasher);
}

void TeskCamera::Awake() {
  myCam = GetComponent<platform::Camera>();
  if (initialView) CoverView(*initialView, 0.0f, 0.0f);
  normalPos = GetTransform().Position();
  GlobalCamMan::Initialize();
  GlobalCamMan::OnChangeView->Add(this, &TeskCamera::CoverView);
  GlobalCamMan::OnShake->Add(this, &TeskCamera::Shake);
  GlobalCamMan::OnFlash->Add(this, &TeskCamera::Flash);
}

// The start pose is taken now, not when the delay ends. A newer change, eased or not, ends the running one where
// it is.
void TeskCamera::CoverView(const TeskCameraView& view, float delay, float duration) {
  if (!myCam) {
    platform::Log::Error("TeskCamera \"" + GetObject().Name() + "\" has no camera to frame with");
    return;
  }
  const Pose start = CurrentPose();
  const Pose target = TargetPose(view);
  StopCoroutine(coveringEnum);
  coveringEnum = {};
  if (duration <= CompactCouroutines::kNoTime) {
    SetPose(target);
    return;
  }
  const auto step = [this, start, target](float t) {
    const float s = MotionEquations::EaseInOut(t, 2);
    SetPose({glm::mix(start.position, target.position, s), Nlerp(start.rotation, target.rotation, s),
             start.fieldOfView + (target.fieldOfView - start.fieldOfView) * s});
  };
  coveringEnum = StartCoroutine(
      CompactCouroutines::CompactCoroutine(delay, duration, step, {}, [this, target] { SetPose(target); }));
}

void TeskCamera::Shake(float power, float duration) {
  CameraEffects::Restart(*this, shakingEnum,
                         CameraEffects::Shaking(GetTransform(), normalPos, curShakeOffset, power, duration));
}

void TeskCamera::Flash(GlobalCamMan::FlashData data) {
  CameraEffects::Flash(*this, flashingEnum, flasher, data);
}

// Without the running shake's offset, so a view change neither starts from nor keeps a shaken place.
TeskCamera::Pose TeskCamera::CurrentPose() const {
  const platform::Transform& transform = GetTransform();
  return {transform.Position() - curShakeOffset, transform.Rotation(), myCam->fieldOfView};
}

TeskCamera::Pose TeskCamera::TargetPose(const TeskCameraView& view) const {
  const platform::Transform& area = view.GetTransform();
  const glm::vec3 centre = area.Position();
  const glm::vec3 forward = area.Forward();
  // A mirrored marker stands for the same rectangle.
  const glm::vec3 size = glm::abs(area.LocalScale());
  const Pose now = CurrentPose();
  const CameraFraming::Fit fit =
      CameraFraming::Frame({size.x, size.y, myCam->Aspect(), now.fieldOfView, glm::distance(now.position, centre),
                            view.CoveringType(), view.Pivot(), camAdaptionType == AdaptionType::FoV});
  Pose target{now.position, FacingView(forward, area.Up()), fit.fieldOfView};
  if (fit.placed) {
    target.position = centre + forward * fit.distance + (fit.shiftUp ? area.Up() : area.Right()) * fit.shift;
  }
  return target;
}

// The pose is the rest; a shake under way goes on around it.
void TeskCamera::SetPose(const Pose& pose) {
  normalPos = pose.position;
  GetTransform().SetPositionAndRotation(normalPos + curShakeOffset, pose.rotation);
  if (myCam) myCam->fieldOfView = pose.fieldOfView;
}

PLATFORM_REGISTER(TeskCamera)

}  // namespace TeskUtilities
