#pragma once
// Keeps a screen element over a point of the world (a health bar above a boss's head): each frame it moves to the
// screen position of its target plus a world offset, as seen by the main camera.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class Transform;

class WorldFollower : public Component {
  PLATFORM_TYPE(WorldFollower)
 public:
  static void Describe(TypeBuilder<WorldFollower>& t);

  void Start() override;
  void LateUpdate() override;

  Ref<Transform> target;
  // World units from the target's position (above a head: up).
  glm::vec3 offset{0.0f};
};

}  // namespace platform
