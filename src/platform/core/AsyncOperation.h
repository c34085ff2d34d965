#pragma once
// Progress of a scene loading in the background. Held back at 0.9 until activation is allowed.
#include <string>

namespace platform {

struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool failed = false;
  bool allowSceneActivation = true;
};

}  // namespace platform
