#pragma once
// One state of an animator: the clip it plays, how, and where it may go next.
#include <string>
#include <vector>

#include "platform/anim/AnimatorTransition.h"

namespace platform {

struct AnimatorState {
  std::string name;
  std::string clip;
  bool loop = true;
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;

  static void Describe(RecordBuilder<AnimatorState>& r) {
    r.Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("loop", &AnimatorState::loop)
        .Field("speed", &AnimatorState::speed)
        .Field("transitions", &AnimatorState::transitions);
  }
};

}  // namespace platform
