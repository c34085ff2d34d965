/*
 * Turns its object a little each frame, scaled by frame time so the speed does not depend on frame
 * rate.
 */
#include "characters/AutoRotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

PLATFORM_REGISTER(AutoRotate)

void AutoRotate::Describe(platform::TypeBuilder<AutoRotate>& t) {
  t.Field("direction", &AutoRotate::direction).Field("space", &AutoRotate::space);
}

void AutoRotate::Update() {
  platform::Transform& transform = GetTransform();
  const glm::quat step = platform::Transform::EulerToQuat(direction * platform::Time::deltaTime);
  // Multiplication order matters: a step on the left turns about the world's axes, one on the
  // right about the object's own.
  if (space == Space::World) transform.SetRotation(step * transform.Rotation());
  else transform.SetLocalRotation(transform.LocalRotation() * step);
}
