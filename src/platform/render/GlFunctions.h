/*
 * Keeps the GL functions in one list that is expanded twice: here into the members of GlFunctions,
 * and in Load into the lookups that fill them. A function added to the list therefore gets both
 * its pointer and its loading, and the two cannot drift apart. Code that draws holds a pointer to
 * the filled table and calls through it. The prototypes are switched off before the header is
 * included, as the setting has no effect on a header already read.
 */
#pragma once
// The GL entry points the device uses, loaded through the window's GetProcAddress. The GL ES 3 header is
// read for its types only; the same table serves GL ES 3.0 and desktop GL 3.3 core.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace platform {

// Each row pairs a pointer type with the GL name less its gl prefix, which Load puts back:
// GetString is looked up as glGetString. The type must be the header's own for that function,
// because Load casts the address and the compiler cannot check the pair. A row has to exist in
// both GL ES 3.0 and desktop GL 3.3, since one missing function fails the whole load. Every row
// but the last ends in a backslash, and a // comment inside the list would swallow the rows after
// it.
#define PATHBLAST_GL_FUNCTIONS(X)                                          \
  X(PFNGLGETSTRINGPROC, GetString)                                         \
  X(PFNGLGETERRORPROC, GetError)                                           \
  X(PFNGLVIEWPORTPROC, Viewport)                                           \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                       \
  X(PFNGLCLEARPROC, Clear)                                                 \
  X(PFNGLENABLEPROC, Enable)                                               \
  X(PFNGLDISABLEPROC, Disable)                                             \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                         \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                         \
  X(PFNGLFRONTFACEPROC, FrontFace)                                         \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                     \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                       \
  X(PFNGLFINISHPROC, Finish)                                               \
  X(PFNGLCREATESHADERPROC, CreateShader)                                   \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                   \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                 \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                     \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                           \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                   \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                 \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                   \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                     \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                   \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                         \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                 \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                       \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                       \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                         \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                         \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                         \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                       \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                           \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                       \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                 \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                       \
  X(PFNGLBUFFERDATAPROC, BufferData)                                       \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                 \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                             \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                       \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                             \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)             \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                     \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                     \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                       \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                 \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                     \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                               \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                     \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                 \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                       \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                 \
  X(PFNGLFENCESYNCPROC, FenceSync)                                         \
  X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                               \
  X(PFNGLDELETESYNCPROC, DeleteSync)

// The pointers start out null, so nothing may be called through the table until Load has returned
// true; after a failure it can be partly filled. GlProgram and GlFrameFences store the table's
// address, so it must outlive them and stay in place. The loader is a plain function pointer,
// which rules out a lambda with captures.
struct GlFunctions {
  using ProcLoader = void* (*)(const char* name);

  // False (and a log line naming the first missing entry point) unless every function was found.
  bool Load(ProcLoader loader);

// Turns a row into a member, for example PFNGLCLEARPROC Clear = nullptr; with the semicolon in the
// macro because the list puts nothing between its rows.
#define PATHBLAST_GL_MEMBER(type, name) type name = nullptr;
  // The members come out in the order of the list, which is also the order in which Load looks
  // them up.
  PATHBLAST_GL_FUNCTIONS(PATHBLAST_GL_MEMBER)
#undef PATHBLAST_GL_MEMBER
};

}  // namespace platform
