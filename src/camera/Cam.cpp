/*
 * Places the camera so that a marked box fills the screen as the covering asks, then plays shakes,
 * flashes and field-of-view zooms on top. Awake takes the starting position as the rest, frames
 * the box and then subscribes to the camera hub; Update frames again when the pixel size changes.
 * The rest position and the shake's offset are shared state: framing moves the rest, a shake
 * swings around it, and the static pointer helpers subtract the offset.
 */
#include "camera/Cam.h"

#include <glm/gtc/quaternion.hpp>

#include "camera/CameraEffects.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "utilities/CompactCouroutines.h"
#include "utilities/MotionEquations.h"

namespace {

using TeskUtilities::CameraEffects;
using TeskUtilities::CameraFraming;
using TeskUtilities::MotionEquations;

constexpr float kZoomedInFoV = 70.0f;
constexpr float kZoomedOutFoV = 80.0f;
constexpr float kZoomInDuration = 0.2f;
constexpr float kZoomOutDuration = 1.0f;

struct Box {
  glm::vec3 centre{0.0f};
  glm::vec3 size{0.0f};
};

// Taken from the collider's own shape and placement: the camera frames while the scene wakes, before the
// physics world holds the collider.
Box WorldBox(const platform::BoxCollider& collider) {
  const platform::Transform& transform = collider.GetTransform();
  const platform::ShapeDesc shape = collider.ScaledShape(transform.LossyScale());
  const glm::mat3 axes = glm::mat3_cast(transform.Rotation() * shape.rotation);
  glm::vec3 halfSize{0.0f};
  // Each local axis adds its absolute reach, which gives the upright box around a turned collider:
  // half extents (2, 1, 0.5) turned 90° about z become (1, 2, 0.5), returned as the full size (2,
  // 4, 1).
  for (int axis = 0; axis < 3; ++axis) halfSize += glm::abs(axes[axis]) * shape.halfExtents[axis];
  return {transform.Position() + transform.Rotation() * shape.offset, 2.0f * halfSize};
}

}  // namespace

void Cam::Describe(platform::TypeBuilder<Cam>& t) {
  t.Field("initialBounds", &Cam::initialBounds)
      .Field("initialCoveringType", &Cam::initialCoveringType)
      .Field("initialCoveringPivot", &Cam::initialCoveringPivot)
      .Field("camAdaptionType", &Cam::camAdaptionType)
      .Field("screenShake", &Cam::screenShake)
      .Field("flasher", &Cam::flasher)
      .Method("ZoomIn", &Cam::ZoomIn)
      .Method("ZoomOut", &Cam::ZoomOut);
}

void Cam::Awake() {
  myCam = GetComponent<platform::Camera>();
  normalPos = GetTransform().Position();
  FrameInitialBounds();
  GlobalCamMan::Initialize();
  GlobalCamMan::OnCamShake->Add(this, &Cam::Shake);
  GlobalCamMan::OnCamFlash->Add(this, &Cam::Flash);
}

void Cam::Update() {
  if (glm::ivec2(platform::Screen::width, platform::Screen::height) != lastFramedScreen) FrameInitialBounds();
}

// From the resting place, so a shake under way does not shift the framing; the shake goes on around the new one.
void Cam::FrameInitialBounds() {
  // Recorded before the early return, so a camera without bounds does not come back here every
  // frame.
  lastFramedScreen = {platform::Screen::width, platform::Screen::height};
  if (!initialBounds) return;
  GetTransform().SetPosition(normalPos);
  CoverBounds(*initialBounds, initialCoveringType);
  normalPos = GetTransform().Position();
}

void Cam::CoverBounds(const platform::BoxCollider& collider, CoveringType coveringType) {
  if (!myCam) {
    platform::Log::Error("Cam \"" + GetObject().Name() + "\" has no camera to frame with");
    return;
  }
  const Box box = WorldBox(collider);
  const glm::vec3 position = GetTransform().Position();
  const CameraFraming::Fit fit = CameraFraming::Frame(
      {box.size.x, box.size.y, myCam->Aspect(), myCam->fieldOfView, box.centre.z - position.z, coveringType,
       initialCoveringPivot, camAdaptionType == AdaptionType::FoV});
  glm::vec3 target = position;
  if (fit.placed) {
    // Envelope on a 20 x 10 box at aspect 1.6 matches the width: the view is 12.5 high, the margin
    // 2.5, and a Top pivot shifts by -1.25, so the view's top edge meets the box's.
    const glm::vec3 offset = fit.shiftUp ? glm::vec3(0.0f, fit.shift, 0.0f) : glm::vec3(fit.shift, 0.0f, 0.0f);
    target = glm::vec3(box.centre.x, box.centre.y, box.centre.z - fit.distance) + offset;
  }
  GetTransform().SetPosition(target);
  // Written even when the placement was refused; in ZPos mode it is the value that was passed in.
  myCam->fieldOfView = fit.fieldOfView;
}

void Cam::Shake(float power, float duration) {
  if (!screenShake) return;
  // The routine works on normalPos itself, so a framing during the shake moves the centre it
  // swings around.
  CameraEffects::Restart(*this, shakingEnum,
                         CameraEffects::Shaking(GetTransform(), normalPos, curShakeOffset, power, duration));
}

void Cam::Flash(GlobalCamMan::FlashData data) {
  CameraEffects::Flash(*this, flashingEnum, flasher, data);
}

// Both zooms share one handle, so starting either stops the other.
void Cam::ZoomIn() { CameraEffects::Restart(*this, zoomingEnum, ZoomingIn()); }

void Cam::ZoomOut() { CameraEffects::Restart(*this, zoomingEnum, ZoomingOut()); }

// A shake only moves the camera, so the rest sees every point shifted back by the shake's offset.
glm::vec3 Cam::RestPosition(const platform::Camera& camera) {
  const Cam* rig = camera.GetComponent<Cam>();
  return camera.GetTransform().Position() - (rig ? rig->curShakeOffset : glm::vec3(0.0f));
}

glm::vec3 Cam::ScreenToWorldPointAtRest(const platform::Camera& camera, const glm::vec3& screen) {
  return camera.ScreenToWorldPoint(screen) - (camera.GetTransform().Position() - RestPosition(camera));
}

glm::vec3 Cam::ScreenToPlane(const platform::Camera& camera, glm::vec2 screen, float planeZ) {
  // The depth is measured along world z: a camera resting at z = -10 reads the plane z = 0 at
  // depth 10.
  return ScreenToWorldPointAtRest(camera, {screen, planeZ - RestPosition(camera).z});
}

// The zooms start from fixed values, whatever field of view the framing or a cut-off zoom left.
platform::Routine Cam::ZoomingIn() {
  return TeskUtilities::CompactCouroutines::CompactCoroutine(
      0.0f, kZoomInDuration,
      [this](float t) {
        // Lerp clamps the eased value, so the zoom stays between 80 and 70 degrees.
        if (myCam)
          myCam->fieldOfView = CameraEffects::Lerp(kZoomedOutFoV, kZoomedInFoV, MotionEquations::EaseOut(t, 2));
      },
      {}, {});
}

platform::Routine Cam::ZoomingOut() {
  return TeskUtilities::CompactCouroutines::CompactCoroutine(
      0.0f, kZoomOutDuration,
      [this](float t) {
        if (myCam)
          myCam->fieldOfView = CameraEffects::Lerp(kZoomedInFoV, kZoomedOutFoV, MotionEquations::EaseInOut(t, 1));
      },
      {}, {});
}

PLATFORM_REGISTER(Cam)
