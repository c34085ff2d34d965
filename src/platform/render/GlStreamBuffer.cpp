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
    myGl->BufferData(myTarget, static_cast<GLsizeiptr>(myCapacity), nullptr, GL_STREAM_DRAW);
  }
  myGl->BufferSubData(myTarget, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlStreamBuffer::Bind() const { myGl->BindBuffer(myTarget, myBuffer); }

}  // namespace platform
