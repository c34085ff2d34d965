#pragma once
// Makes every sound of the game from code, by name; the game ships no sound files.
#include <memory>
#include <optional>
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
  // The clip of that name with its length but no samples yet (Fill makes them); an unknown name as in Make.
  static std::shared_ptr<AudioClip> Declare(std::string_view name);
  // Synthesizes a declared clip's samples; safe on any thread (it logs nothing and shares no state).
  static void Fill(AudioClip& clip);
  struct Level {
    float loudness;  ///< LUFS of the clip's loudest 400 ms, as one channel
    float peak;      ///< dBFS: peaks above are limited down to it (a mastering limiter's work)
  };
  // What the clip's samples are made to; nothing for an unknown name.
  static std::optional<Level> TargetLevel(std::string_view name);
};

}  // namespace platform
