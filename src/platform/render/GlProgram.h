#pragma once
// A linked vertex and fragment shader pair; the sources are handed over in parts (version, shared code, body).
#include <initializer_list>

#include <glm/glm.hpp>

#include "platform/render/GlFunctions.h"

namespace platform {

class GlProgram {
 public:
  // Compile or link errors are logged with the driver's message; false leaves no program behind.
  bool Build(const GlFunctions& gl, const char* name, std::initializer_list<const char*> vertexParts,
             std::initializer_list<const char*> fragmentParts);
  void Destroy();
  void Use() const;

  void Set(const char* uniform, int value) const;
  void Set(const char* uniform, float value) const;
  void Set(const char* uniform, glm::vec2 value) const;
  void Set(const char* uniform, const glm::vec3& value) const;
  void Set(const char* uniform, const glm::mat4& value) const;

 private:
  GLuint Compile(GLenum stage, std::initializer_list<const char*> parts) const;

  const GlFunctions* myGl = nullptr;
  const char* myName = "";
  GLuint myProgram = 0;
};

}  // namespace platform
