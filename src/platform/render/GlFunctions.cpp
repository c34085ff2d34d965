/*
 * Fills the table of GL pointers by expanding the function list into one lookup per entry.
 */
#include "platform/render/GlFunctions.h"

#include <string>

#include "platform/core/Log.h"

namespace platform {

bool GlFunctions::Load(ProcLoader loader) {
// The return sits inside the expansion, so loading stops at the first missing name and later
// entries stay as they were.
#define PATHBLAST_GL_LOAD(type, name)                              \
  name = reinterpret_cast<type>(loader("gl" #name));               \
  if (name == nullptr) {                                           \
    Log::Error(std::string("GL: missing entry point gl") + #name); \
    return false;                                                  \
  }
  PATHBLAST_GL_FUNCTIONS(PATHBLAST_GL_LOAD)
#undef PATHBLAST_GL_LOAD
  return true;
}

}  // namespace platform
