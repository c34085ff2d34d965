#pragma once
// A scene named the way pathblast's --scene names it: a build index, a scene of assets/scenes by name ("Level7"),
// or a scene file.
#include <string>

namespace platform {
class SceneManager;
}

namespace solver {

class SceneArgument {
 public:
  // Loads it as the first scene, before any frame (the build list must be loaded); false with `error` set to one
  // line when there is no such scene or it did not load (the loader logs why).
  static bool Load(platform::SceneManager& scenes, const std::string& scene, std::string& error);
};

}  // namespace solver
