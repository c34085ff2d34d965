#pragma once
// The kits scene's spring: a paddle on a hinge that a spring holds upright. Pressed (off the screen controls) it
// leans after the pointer; let go it swings back. The pull's growth sounds through a MotionToSound, which twangs
// when the pull ends.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/RigidBody.h"
#include "utilities/MotionToSound.h"

class SpringPull : public platform::Component {
  PLATFORM_TYPE(SpringPull)
 public:
  static void Describe(platform::TypeBuilder<SpringPull>& t);

  void Update() override;
  void FixedUpdate() override;

  // A pull under way when grabbing is switched off ends at once.
  void AllowGrab(bool allowed);
  bool IsGrabbed() const { return grabbed; }
  // Radians from upright, positive leaning towards -x.
  float Angle() const;

  platform::Ref<platform::RigidBody> paddle;
  // The hinge's point: the paddle leans along the line from it to the pointer.
  platform::Ref<platform::Transform> hinge;
  platform::Ref<TeskUtilities::MotionToSound> sound;
  /// Angular acceleration per radian of lean, 1/s².
  float stiffness = 80.0f;
  /// 1/s.
  float damping = 3.0f;
  /// How fast a held paddle follows the pointer, 1/s.
  float follow = 12.0f;
  /// Degrees.
  float maxAngle = 70.0f;

 private:
  void Release();

  bool grabAllowed = true;
  bool grabbed = false;
  // The spring's own swing: radians from upright and radians a second.
  float curAngle = 0.0f;
  float curSpin = 0.0f;
};
