#include "platform/audio/AudioLibrary.h"

#include <vector>

#include "platform/audio/Synthesizer.h"

namespace platform {

AudioLibrary::AudioLibrary() {
  for (const std::string& name : Synthesizer::ClipNames()) {
    myClips.emplace(name, Synthesizer::Declare(name));
  }
}

AudioLibrary::~AudioLibrary() {
  myStopping = true;
  if (myWorker.joinable()) myWorker.join();
}

std::shared_ptr<AudioClip> AudioLibrary::Get(std::string_view name) {
  if (auto found = myClips.find(name); found != myClips.end()) {
    return found->second;
  }
  // The synthesizer logs the unknown name; keeping its silent clip reports a sound asked for every frame once.
  return myClips.emplace(std::string(name), Synthesizer::Make(name)).first->second;
}

// The worker holds its own list: the map may grow on the main thread meanwhile.
void AudioLibrary::Synthesize() {
  if (myStarted) return;
  myStarted = true;
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const std::string& name : Synthesizer::ClipNames()) clips.push_back(myClips.at(name));
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  for (const std::shared_ptr<AudioClip>& clip : clips) Synthesizer::Fill(*clip);
#else
  myWorker = std::thread([this, clips = std::move(clips)] {
    for (const std::shared_ptr<AudioClip>& clip : clips) {
      if (myStopping) return;
      Synthesizer::Fill(*clip);
    }
  });
#endif
}

void AudioLibrary::WaitUntilReady() {
  Synthesize();
  if (myWorker.joinable()) myWorker.join();
}

}  // namespace platform
