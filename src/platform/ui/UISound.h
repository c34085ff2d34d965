#pragma once
// The screen layer's sound hook: the audio side sets `play`; until then screen sounds are silent.
#include <functional>
#include <string>

namespace platform {

class UISound {
 public:
  static inline std::function<void(const std::string& clip)> play;

  // An empty clip name is silence, as is a run without audio.
  static void Play(const std::string& clip);
};

}  // namespace platform
