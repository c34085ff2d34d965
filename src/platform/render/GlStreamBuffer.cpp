#include "platform/render/GlStreamBuffer.h"

namespace platform {

void GlStreamBuffer::Create(const GlFunctions& gl, GLenum target) {
  myGl = &gl;
  myTarget = target;
  gl.GenBuffers(1, &myBuffer);
}

void GlStreamBuffer::Destroy() {
  if (myBuffer != 0) {
    myGl->DeleteBuffers(1, &myBuffer);
    myBuffer = 0;
    myCapacity = 0;
  }
}

void GlStreamBuffer::Upload(const void* data, std::size_t bytes) {
  Bind();
  if (bytes > myCapacity) {
    myCapacity = bytes * 2;
  }
  // Orphaned rather than ring-buffered: one buffer serves several draws a frame (lines, shadows and particles) and
  // the vertex arrays name it once, so only fresh storage per refill keeps an earlier draw's data intact without a
  // stall or a per-draw copy in the driver. The same size every time lets the driver recycle the storage it drops,
  // and the frame fences bound how much of it can still be queued.
  myGl->BufferData(myTarget, static_cast<GLsizeiptr>(myCapacity), nullptr, GL_STREAM_DRAW);
  myGl->BufferSubData(myTarget, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlStreamBuffer::Bind() const { myGl->BindBuffer(myTarget, myBuffer); }

}  // namespace platform
