#include "gallery/SpringPull.h"

#include <algorithm>
#include <cmath>

#include "gallery/GalleryShowcase.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "utilities/TeskHelper.h"

PLATFORM_REGISTER(SpringPull)

void SpringPull::Describe(platform::TypeBuilder<SpringPull>& t) {
  t.Field("paddle", &SpringPull::paddle)
      .Field("hinge", &SpringPull::hinge)
      .Field("sound", &SpringPull::sound)
      .Field("stiffness", &SpringPull::stiffness, {0, 10000})
      .Field("damping", &SpringPull::damping, {0, 1000})
      .Field("follow", &SpringPull::follow, {0, 1000})
      .Field("maxAngle", &SpringPull::maxAngle, {0, 90});
}

float SpringPull::Angle() const {
  if (!paddle) return 0.0f;
  const glm::vec3 up = paddle->GetTransform().Up();
  return std::atan2(-up.x, up.y);
}

void SpringPull::AllowGrab(bool allowed) {
  grabAllowed = allowed;
  if (!allowed && grabbed) Release();
}

void SpringPull::Update() {
  if (!paddle || !hinge) return;
  if (!grabbed && grabAllowed && platform::Input::GetPointerDown() && !TeskUtilities::TeskHelper::IsPointerOverUI()) {
    grabbed = true;
    if (sound) sound->Activate();
  }
  if (!grabbed) return;
  if (sound) sound->RecordMotion(std::abs(Angle()));
  if (platform::Input::GetPointerUp()) Release();
}

void SpringPull::Release() {
  grabbed = false;
  if (sound) sound->End(false);
}

// A positive spin about z leans the paddle towards -x, the way Angle counts. The spring swings in its own model,
// which the paddle follows: read back, the hinge's answer lags a step, and that lag would feed the swing.
void SpringPull::FixedUpdate() {
  if (!paddle || !hinge) return;
  const float angle = Angle();
  const float step = platform::Time::fixedDeltaTime;
  if (grabbed) {
    const glm::vec3 reach = GalleryShowcase::PointerOnPlane() - hinge->Position();
    const float limit = glm::radians(maxAngle);
    const float wanted = std::clamp(std::atan2(-reach.x, reach.y), -limit, limit);
    curSpin = (wanted - angle) * follow;
    curAngle = angle;
  } else {
    curSpin += (-stiffness * curAngle - damping * curSpin) * step;
    curAngle += curSpin * step;
  }
  paddle->SetAngularVelocity({0.0f, 0.0f, curSpin + (curAngle - angle) * follow});
}
