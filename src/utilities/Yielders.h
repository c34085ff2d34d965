#pragma once
// Shared wait objects: one wait of N seconds per distinct N for the life of the program, and one each for the
// end of the frame and the next physics step. Waits hold only their duration, so any number of routines may
// await the same one at once. Main thread only.
#include <unordered_map>

#include "platform/core/Routine.h"

namespace TeskUtilities {

class Yielders {
 public:
  // Keyed by exact float value: 2 and 2.0001 are two waits.
  static const platform::WaitForSeconds& GetWaitForSeconds(float seconds);
  static const platform::WaitForEndOfFrame& EndOfFrame();
  static const platform::WaitForFixedUpdate& NextPhysicsStep();

 private:
  struct Shared {
    Shared();
    // Never pruned; map nodes keep the handed-out references valid as it grows.
    std::unordered_map<float, platform::WaitForSeconds> _timeInterval;
    platform::WaitForEndOfFrame endOfFrame;
    platform::WaitForFixedUpdate nextPhysicsStep;
  };
  static Shared& Get();
};

}  // namespace TeskUtilities
