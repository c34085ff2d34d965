#pragma once
// A way out of an animator state: on a trigger, at the end of the state's clip, or both.
#include <string>

#include "platform/data/Serializer.h"

namespace platform {

struct AnimatorTransition {
  std::string trigger;    // empty: no trigger needed
  std::string to;         // target state; empty: the animator's default state
  float duration = 0.25f; // cross-fade seconds
  bool exitTime = false;  // wait until a non-looping clip has played to its end

  static void Describe(RecordBuilder<AnimatorTransition>& r) {
    r.Field("trigger", &AnimatorTransition::trigger)
        .Field("to", &AnimatorTransition::to)
        .Field("duration", &AnimatorTransition::duration)
        .Field("exitTime", &AnimatorTransition::exitTime);
  }
};

}  // namespace platform
