#pragma once
// Animation files by name, read once and kept for the program's life (failures too, so each is read once).
#include <string>
#include <string_view>

namespace platform {

class AnimationClipSet;

class ClipLibrary {
 public:
  // The clips of "assets/animations/<name>.json", or null with every problem joined into `error`.
  static const AnimationClipSet* Load(std::string_view name, std::string& error);
  static void Clear();
};

}  // namespace platform
