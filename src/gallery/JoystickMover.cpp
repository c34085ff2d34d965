/*
 * Keeps the latest stick value as the joystick's event delivers it, and Update turns it into
 * movement and roll each frame. The subscription made in Start is removed in OnDestroy. The
 * target's place at Start is the centre of its area.
 */
#include "gallery/JoystickMover.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"

PLATFORM_REGISTER(JoystickMover)

void JoystickMover::Describe(platform::TypeBuilder<JoystickMover>& t) {
  t.Field("joystick", &JoystickMover::joystick)
      .Field("target", &JoystickMover::target)
      .Field("speed", &JoystickMover::speed, {0, 100})
      .Field("area", &JoystickMover::area, {0, 100})
      .Field("radius", &JoystickMover::radius, {0.01, 100});
}

void JoystickMover::Start() {
  if (joystick) joystick->OnValueChange.Add(this, &JoystickMover::OnValueChange);
  if (target) myHome = target->Position();
}

void JoystickMover::OnDestroy() {
  if (joystick) joystick->OnValueChange.Remove(this, &JoystickMover::OnValueChange);
}

void JoystickMover::Update() {
  // The joystick reports nothing once the finger lifts: the ball stops.
  if (!target || !joystick || !joystick->IsActive()) return;
  const glm::vec3 step = glm::vec3(curValue.x, 0.0f, curValue.y) * speed * platform::Time::deltaTime;
  const glm::vec3 from = target->Position();
  const glm::vec3 low = myHome - glm::vec3(area.x, 0.0f, area.y);
  const glm::vec3 high = myHome + glm::vec3(area.x, 0.0f, area.y);
  // Low and high share the home's y, so the ball stays at its starting height.
  const glm::vec3 to = glm::clamp(from + step, low, high);
  target->SetPosition(to);
  // Measured after the clamp, so a ball held at the edge doesn't spin in place.
  const glm::vec3 moved = to - from;
  const float distance = glm::length(moved);
  // A zero movement has no direction to normalize.
  if (distance < 1e-5f) return;
  // Rolls without slipping: about the axis across its way, by the distance over the radius.
  const glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), moved));
  // Moving 0.2 m with a radius of 0.4 turns it by 0.5 radians.
  target->SetRotation(glm::angleAxis(distance / radius, axis) * target->Rotation());
}
