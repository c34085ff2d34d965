#pragma once
// Bounds how many frames the driver may queue. Where the swap does not block (an offscreen surface, software GL,
// a compositor with vsync off) a driver otherwise queues frame after frame, each holding its commands and memory:
// the software rasteriser here reached 2.5 GB at 1080 x 1920 before it levelled off.
#include <array>
#include <cstddef>

#include "platform/render/GlFunctions.h"

namespace platform {

class GlFrameFences {
 public:
  // Two: one frame the GPU draws while the next is submitted.
  static constexpr std::size_t kFramesInFlight = 2;

  void Create(const GlFunctions& gl);
  void Destroy();
  // Before a frame's first command: waits until the frame kFramesInFlight back has finished. False (logged) when
  // the wait failed or gave up; the frame goes on either way.
  bool WaitForTurn();
  // After a frame's last command.
  void Signal();
  // Frames fenced and not yet waited for; never more than kFramesInFlight.
  int InFlight() const;

 private:
  const GlFunctions* myGl = nullptr;
  std::array<GLsync, kFramesInFlight> myFences{};
  std::size_t curSlot = 0;
};

}  // namespace platform
