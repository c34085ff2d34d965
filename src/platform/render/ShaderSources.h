#pragma once
// GLSL of the device's four programs. Each stage is built from Version(api), the shared parts and a body.
#include "platform/render/GlApi.h"

namespace platform {

class ShaderSources {
 public:
  static const char* Version(GlApi api);
  static const char* Fog();

  static const char* MeshVertex();
  static const char* MeshFragment();
  static const char* BillboardVertex();
  static const char* BillboardFragment();
  // World texts: billboard triangles whose alpha is read from the font atlas.
  static const char* WorldTextFragment();
  static const char* UIVertex();
  static const char* UIFragment();
};

}  // namespace platform
