/*
 * Compiles and links a vertex and a fragment shader into one GL program and sets its uniforms by
 * name. Build comes first, since it stores the function table the other methods call through. Use
 * must then make the program current before Set, because GL writes uniforms to the current
 * program. Destroy gives the program back while its context still exists; the class shows no
 * release of its own.
 */
#include "platform/render/GlProgram.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"

namespace platform {

bool GlProgram::Build(const GlFunctions& gl, const char* name, std::initializer_list<const char*> vertexParts,
                      std::initializer_list<const char*> fragmentParts) {
  myGl = &gl;
  myName = name;
  // Both stages are compiled before either result is checked, so one run logs the errors of both.
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexParts);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentParts);
  if (vertex == 0 || fragment == 0) {
    // One of the two may be 0 here, which GL ignores on deletion.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    return false;
  }
  myProgram = gl.CreateProgram();
  gl.AttachShader(myProgram, vertex);
  gl.AttachShader(myProgram, fragment);
  gl.LinkProgram(myProgram);
  // Deleting only flags the shaders while they are attached; GL frees them along with the program.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  GLint linked = GL_FALSE;
  gl.GetProgramiv(myProgram, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    char message[1024] = {};
    gl.GetProgramInfoLog(myProgram, sizeof(message), nullptr, message);
    Log::Error(std::string("GL: shader ") + myName + " does not link: " + message);
    Destroy();
    return false;
  }
  return true;
}

void GlProgram::Destroy() {
  if (myProgram != 0) {
    myGl->DeleteProgram(myProgram);
    // Zeroing the handle makes a second Destroy do nothing.
    myProgram = 0;
  }
}

void GlProgram::Use() const { myGl->UseProgram(myProgram); }

void GlProgram::Set(const char* uniform, int value) const {
  // A name the linked program does not use gives location -1, and GL silently ignores a write to
  // it.
  myGl->Uniform1i(myGl->GetUniformLocation(myProgram, uniform), value);
}

void GlProgram::Set(const char* uniform, float value) const {
  myGl->Uniform1f(myGl->GetUniformLocation(myProgram, uniform), value);
}

void GlProgram::Set(const char* uniform, glm::vec2 value) const {
  myGl->Uniform2f(myGl->GetUniformLocation(myProgram, uniform), value.x, value.y);
}

void GlProgram::Set(const char* uniform, const glm::vec3& value) const {
  myGl->Uniform3fv(myGl->GetUniformLocation(myProgram, uniform), 1, glm::value_ptr(value));
}

void GlProgram::Set(const char* uniform, const glm::mat4& value) const {
  // GL_FALSE means no transposing, as glm stores matrices by columns just as GL expects.
  myGl->UniformMatrix4fv(myGl->GetUniformLocation(myProgram, uniform), 1, GL_FALSE, glm::value_ptr(value));
}

GLuint GlProgram::Compile(GLenum stage, std::initializer_list<const char*> parts) const {
  const GLuint shader = myGl->CreateShader(stage);
  // GL joins the parts in order into one source, so a part with the #version line has to come
  // first. The null lengths mean each part ends at its zero byte.
  myGl->ShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.begin(), nullptr);
  myGl->CompileShader(shader);
  GLint compiled = GL_FALSE;
  myGl->GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    char message[1024] = {};
    myGl->GetShaderInfoLog(shader, sizeof(message), nullptr, message);
    Log::Error(std::string("GL: shader ") + myName + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + message);
    myGl->DeleteShader(shader);
    // GL never hands out 0 for a shader, so it can stand for failure; the log line is already
    // written.
    return 0;
  }
  return shader;
}

}  // namespace platform
