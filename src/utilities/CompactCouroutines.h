#pragma once
// The game's common timed effect as one routine: after an optional delay, step a callback with the run's
// linear progress once per frame for a duration, then finish once.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace TeskUtilities {

// Receives the progress of the run, 0 on the first step and exactly 1 on the last.
using Execution = std::function<void(float)>;
using Callback = std::function<void()>;

class CompactCouroutines {
 public:
  // Delays and durations this short are treated as none.
  static constexpr float kNoTime = 0.001f;

  // Not started: the caller starts it on a host component, and may stop it through that host.
  static platform::Routine CompactCoroutine(float startAfter, float duration, Execution execute, Callback onStart,
                                            Callback onEnd);
  // Fire and forget: started at once on `player`, so it cannot be stopped on its own.
  static void StartCompactCoroutine(platform::Component& player, float startAfter, float duration, Execution execute,
                                    Callback onStart = {}, Callback onEnd = {});
};

}  // namespace TeskUtilities
