#pragma once
// Rolls a ball over the ground of the kits scene as the joystick says: the stick's x along the world's x, its y
// into the depth, inside an area around where the ball started.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "utilities/Joystick.h"

class JoystickMover : public platform::Component {
  PLATFORM_TYPE(JoystickMover)
 public:
  static void Describe(platform::TypeBuilder<JoystickMover>& t);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnValueChange(glm::vec3 value) { curValue = value; }

  platform::Ref<TeskUtilities::Joystick> joystick;
  platform::Ref<platform::Transform> target;
  /// Metres a second at the stick's rim.
  float speed = 3.0f;
  /// Half the area's size in x and z, metres.
  glm::vec2 area{2.0f, 1.5f};
  /// The ball's radius, metres, for its roll.
  float radius = 0.4f;

 private:
  glm::vec3 curValue{0.0f};
  glm::vec3 myHome{0.0f};
};
