#pragma once
// A GL buffer refilled every frame, or several times a frame; it grows to the largest fill seen. Each refill gets
// fresh storage, so it never writes what a queued draw may still read.
#include <cstddef>

#include "platform/render/GlFunctions.h"

namespace platform {

class GlStreamBuffer {
 public:
  void Create(const GlFunctions& gl, GLenum target);
  void Destroy();
  // Leaves the buffer bound to its target.
  void Upload(const void* data, std::size_t bytes);
  void Bind() const;

 private:
  const GlFunctions* myGl = nullptr;
  GLenum myTarget = GL_ARRAY_BUFFER;
  GLuint myBuffer = 0;
  std::size_t myCapacity = 0;
};

}  // namespace platform
