#pragma once
// Sets the animator's look-at from its fields in the look-at pass, as the game's head tracking does, and
// counts the calls.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace anim_tests {

class LookAtProbe : public platform::Component {
  PLATFORM_TYPE(LookAtProbe)
 public:
  static void Describe(platform::TypeBuilder<LookAtProbe>& t);
  void OnAnimatorIK(int layer) override;

  float weight = 0.0f;
  float bodyWeight = 0.0f;
  float headWeight = 0.0f;
  glm::vec3 target{0.0f};
  int calls = 0;
  int lastLayer = -1;
};

}  // namespace anim_tests
