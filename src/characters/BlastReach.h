#pragma once
// What one blast reaches: the objects whose colliders lie in its sphere, each once however many of its colliders
// the sphere finds (a boss with several shapes loses one point a blast), in the order the sphere finds them.
#include <vector>

#include <glm/glm.hpp>

#include "shared/GameTypes.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
class Object;
}  // namespace platform

class BlastReach {
 public:
  // `first` (the collider a rocket touched) leads whatever its layer; `skip` (the prop that goes off) is left out.
  // A radius of 0 or less reaches `first` alone.
  static void Collect(const glm::vec3& centre, float radius, int layerMask, platform::Collider* first,
                      const platform::Object* skip, std::vector<platform::Ref<platform::Object>>& reached);

  // Rockets and throwables treat the player and explosive props alike: the player dies, a prop goes off. Returns
  // the kind of what was hit, or `current` for anything else.
  static HitType HitPlayerOrProp(platform::Object& candidate, HitType current);
};
