/*
 * Spaces out frames by the performance counter: the constructor turns the rate into ticks, and
 * Wait sleeps, then spins, until that many ticks have passed since it last returned.
 */
#include "platform/render/FrameRateCap.h"

#include <SDL2/SDL.h>

namespace platform {

FrameRateCap::FrameRateCap(double framesPerSecond)
    : myTicksPerFrame(
          static_cast<std::uint64_t>(static_cast<double>(SDL_GetPerformanceFrequency()) / framesPerSecond)) {}

void FrameRateCap::Wait() {
  const std::uint64_t due = lastFrameStart + myTicksPerFrame;
  std::uint64_t now = SDL_GetPerformanceCounter();
  // A start of 0 marks the first call, which has no earlier frame to wait for.
  if (lastFrameStart != 0 && now < due) {
    const std::uint64_t waitMs = (due - now) * 1000 / SDL_GetPerformanceFrequency();
    SDL_Delay(static_cast<Uint32>(waitMs));
    // SDL_Delay sleeps in whole milliseconds; spin out the remainder.
    while ((now = SDL_GetPerformanceCounter()) < due) {
    }
  }
  // Counts from the actual time, not from due, so frames after a late one do not rush to catch up.
  lastFrameStart = now;
}

}  // namespace platform
