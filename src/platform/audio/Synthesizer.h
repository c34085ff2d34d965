#pragma once
// Makes every sound of the game from code at start-up, by name; the game ships no sound files.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

class Synthesizer {
 public:
  static std::vector<std::string> ClipNames();
  // The same name always gives the same samples. An unknown name is logged and gives a silent clip.
  static std::shared_ptr<AudioClip> Make(std::string_view name);
};

}  // namespace platform
