#include "platform/audio/AudioLibrary.h"

#include "platform/audio/Synthesizer.h"

namespace platform {

AudioLibrary::AudioLibrary() {
  for (const std::string& name : Synthesizer::ClipNames()) {
    myClips.emplace(name, Synthesizer::Make(name));
  }
}

std::shared_ptr<AudioClip> AudioLibrary::Get(std::string_view name) {
  if (auto found = myClips.find(name); found != myClips.end()) {
    return found->second;
  }
  // The synthesizer logs the unknown name; keeping its silent clip reports a sound asked for every frame once.
  return myClips.emplace(std::string(name), Synthesizer::Make(name)).first->second;
}

}  // namespace platform
