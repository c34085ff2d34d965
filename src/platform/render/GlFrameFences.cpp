#include "platform/render/GlFrameFences.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

// A frame that takes longer than this is not waited for any further, so a hung driver cannot freeze the game.
constexpr GLuint64 kWaitTimeoutSeconds = 2;

}  // namespace

void GlFrameFences::Create(const GlFunctions& gl) {
#ifndef __EMSCRIPTEN__
  myGl = &gl;
#else
  // A browser queues no frames beyond the animation frame, and WebGL allows no client wait with a timeout; the
  // fences stay off, so no frame ever waits.
  (void)gl;
#endif
}

void GlFrameFences::Destroy() {
  for (GLsync& fence : myFences) {
    if (fence != nullptr) {
      myGl->DeleteSync(fence);
      fence = nullptr;
    }
  }
}

bool GlFrameFences::WaitForTurn() {
  GLsync& fence = myFences[curSlot];
  if (fence == nullptr) {
    return true;
  }
  // The flush bit makes sure the fence reaches the GPU, or a driver could wait on a fence it never submitted.
  const GLenum result = myGl->ClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitTimeoutSeconds * 1'000'000'000);
  myGl->DeleteSync(fence);
  fence = nullptr;
  if (result == GL_ALREADY_SIGNALED || result == GL_CONDITION_SATISFIED) {
    return true;
  }
  Log::Warning(result == GL_TIMEOUT_EXPIRED ? "GL: a frame took over " + std::to_string(kWaitTimeoutSeconds) +
                                                  " s; not waiting for it any longer"
                                            : std::string("GL: waiting for an earlier frame failed"));
  return false;
}

void GlFrameFences::Signal() {
  if (myGl == nullptr) return;
  WaitForTurn();  // only does something when a frame ended without beginning
  myFences[curSlot] = myGl->FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  curSlot = (curSlot + 1) % kFramesInFlight;
}

int GlFrameFences::InFlight() const {
  return static_cast<int>(std::count_if(myFences.begin(), myFences.end(), [](GLsync fence) { return fence != nullptr; }));
}

}  // namespace platform
