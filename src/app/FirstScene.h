#pragma once
// The scene a run starts with, named as --scene names it: a build index (none: the first of the build list), a
// scene of assets/scenes by name ("Level7", "gallery"), or a scene file. The game and the tools resolve it alike.
#include <string>

namespace platform {
class SceneManager;
}

namespace app {

class FirstScene {
 public:
  // Loads it and builds it before any frame (the build list must be loaded); false with `error` set to one line,
  // without the name, when there is no such scene or it did not load (the loader logs why).
  static bool Load(platform::SceneManager& scenes, const std::string& scene, std::string& error);
};

}  // namespace app
