#pragma once
// Every synthesized clip of the game, made once and looked up by name.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioLibrary {
 public:
  AudioLibrary();

  // Never null: an unknown name is logged once and answered with a silent clip of that name.
  std::shared_ptr<AudioClip> Get(std::string_view name);

 private:
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> myClips;
};

}  // namespace platform
