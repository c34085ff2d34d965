#pragma once
// The destruction kit's blast: sets the destructibles it reaches moving, then throws every moving body in range.
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class Bomb : public Component {
  PLATFORM_TYPE(Bomb)
 public:
  static void Describe(TypeBuilder<Bomb>& t);

  // At the object's position, at once.
  void Explode();

  float range = 3.0f;     // world units
  float strength = 5.0f;  // impulse at the centre, falling off to nothing at range
};

}  // namespace platform
