#include "camera/Cam.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "utilities/CompactCouroutines.h"
#include "utilities/MotionEquations.h"
#include "utilities/Yielders.h"

namespace {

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
  for (int axis = 0; axis < 3; ++axis) halfSize += glm::abs(axes[axis]) * shape.halfExtents[axis];
  return {transform.Position() + transform.Rotation() * shape.offset, 2.0f * halfSize};
}

// Which way the pivot shifts the view along the axis that is not matched: -1, 0 or +1 (in units of half the
// margin). The width case leaves y unmatched, the height case x.
float PivotShift(Cam::Pivot pivot, bool widthCase) {
  using P = Cam::Pivot;
  if (widthCase) {
    if (pivot == P::Top || pivot == P::TopLeft || pivot == P::TopRight) return -1.0f;
    if (pivot == P::Bottom || pivot == P::BottomLeft || pivot == P::BottomRight) return 1.0f;
    return 0.0f;
  }
  if (pivot == P::Left || pivot == P::TopLeft || pivot == P::BottomLeft) return 1.0f;
  if (pivot == P::Right || pivot == P::TopRight || pivot == P::BottomRight) return -1.0f;
  return 0.0f;
}

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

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
  const float aspect = myCam->Aspect();
  const float regionAspect = box.size.x / box.size.y;
  const glm::vec3 position = GetTransform().Position();
  const bool fitInside = coveringType == CoveringType::FitInside;
  // Equal ratios take the height case for both coverings.
  const bool widthCase = fitInside ? aspect > regionAspect : aspect < regionAspect;

  const float visibleHeight = widthCase ? box.size.x / aspect : box.size.y;
  float distance = box.centre.z - position.z;
  float fieldOfView = myCam->fieldOfView;
  if (camAdaptionType == AdaptionType::FoV) {
    fieldOfView = 2.0f * glm::degrees(std::atan(visibleHeight / 2.0f / distance));
  } else {
    distance = visibleHeight / 2.0f / std::tan(glm::radians(fieldOfView * 0.5f));
  }

  // Height of the margin or cut-off part in the width case, its width in the height case.
  const float margin =
      widthCase ? std::fabs(visibleHeight - box.size.y) : std::fabs(visibleHeight * aspect - box.size.x);
  const float direction = PivotShift(initialCoveringPivot, widthCase);
  const float shift = direction * margin / 2.0f;
  glm::vec3 target = position;
  // A shifting pivot is refused by its kind, even where the margin happens to be nothing.
  if (fitInside && direction != 0.0f) {
    platform::Log::Error("FitInside is not developed yet!");
  } else {
    const glm::vec3 offset = widthCase ? glm::vec3(0.0f, shift, 0.0f) : glm::vec3(shift, 0.0f, 0.0f);
    target = glm::vec3(box.centre.x, box.centre.y, box.centre.z - distance) + offset;
  }
  GetTransform().SetPosition(target);
  myCam->fieldOfView = fieldOfView;
}

void Cam::Shake(float power, float duration) {
  if (!screenShake) return;
  Restart(shakingEnum, Shaking(power, duration));
}

void Cam::Flash(GlobalCamMan::FlashData data) { Restart(flashingEnum, Flashing(data)); }

void Cam::ZoomIn() { Restart(zoomingEnum, ZoomingIn()); }

void Cam::ZoomOut() { Restart(zoomingEnum, ZoomingOut()); }

void Cam::Restart(platform::RoutineHandle& slot, platform::Routine routine) {
  if (slot) StopCoroutine(slot);
  slot = StartCoroutine(std::move(routine));
}

// Constant amplitude, a new offset every frame.
platform::Routine Cam::Shaking(float power, float duration) {
  const float startTime = platform::Time::time;
  while (platform::Time::time < startTime + duration) {
    const float x = platform::Random::Range(-power, power);
    const float y = platform::Random::Range(-power, power);
    const float z = platform::Random::Range(-power, power);
    GetTransform().SetPosition(normalPos + glm::vec3(x, y, z));
    co_await platform::NextFrame{};
  }
  GetTransform().SetPosition(normalPos);
}

platform::Routine Cam::Flashing(GlobalCamMan::FlashData data) {
  SetFlasherAlpha(data, 0.0f);
  if (flasher) flasher->GetObject().SetActive(true);
  float startTime = platform::Time::time;
  if (data.ShowDuration > 0.0f) {
    while (platform::Time::time < startTime + data.ShowDuration) {
      SetFlasherAlpha(data, Lerp(0.0f, data.Power, (platform::Time::time - startTime) / data.ShowDuration));
      co_await platform::NextFrame{};
    }
  }
  SetFlasherAlpha(data, data.Power);
  if (data.VisibleDuration > 0.0f) co_await TeskUtilities::Yielders::GetWaitForSeconds(data.VisibleDuration);
  if (data.HideDuration > 0.0f) {
    startTime = platform::Time::time;
    while (platform::Time::time < startTime + data.HideDuration) {
      const float t = (platform::Time::time - startTime) / data.HideDuration;
      SetFlasherAlpha(data, Lerp(data.Power, 0.0f, TeskUtilities::MotionEquations::EaseIn(t, 2)));
      co_await platform::NextFrame{};
    }
  }
  SetFlasherAlpha(data, 0.0f);
  if (flasher) flasher->GetObject().SetActive(false);
}

// The zooms start from fixed values, whatever field of view the framing or a cut-off zoom left.
platform::Routine Cam::ZoomingIn() {
  return TeskUtilities::CompactCouroutines::CompactCoroutine(
      0.0f, kZoomInDuration,
      [this](float t) {
        if (myCam)
          myCam->fieldOfView = Lerp(kZoomedOutFoV, kZoomedInFoV, TeskUtilities::MotionEquations::EaseOut(t, 2));
      },
      {}, {});
}

platform::Routine Cam::ZoomingOut() {
  return TeskUtilities::CompactCouroutines::CompactCoroutine(
      0.0f, kZoomOutDuration,
      [this](float t) {
        if (myCam)
          myCam->fieldOfView = Lerp(kZoomedInFoV, kZoomedOutFoV, TeskUtilities::MotionEquations::EaseInOut(t, 1));
      },
      {}, {});
}

// Only the alpha is the routine's; red, green and blue stay the record's.
void Cam::SetFlasherAlpha(const GlobalCamMan::FlashData& data, float alpha) {
  if (!flasher) return;
  flasher->color = {data.Color.r, data.Color.g, data.Color.b, alpha};
}

PLATFORM_REGISTER(Cam)
