#pragma once
// Holds frames to a most-frames-per-second rate where vsync is off or unavailable.
#include <cstdint>

namespace platform {

class FrameRateCap {
 public:
  explicit FrameRateCap(double framesPerSecond);
  // Sleeps until the next frame is due; a late frame starts the next one at once.
  void Wait();

 private:
  std::uint64_t myTicksPerFrame;
  std::uint64_t lastFrameStart = 0;
};

}  // namespace platform
