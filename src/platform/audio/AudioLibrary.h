#pragma once
// Every synthesized clip of the game, looked up by name. Clips are declared at once with their lengths, so silent
// runs keep the same time without making a sample; a device that plays them asks for the synthesis, which runs on
// a worker thread and leaves each clip silent until it is ready (a build without threads, the browser's, makes them
// at once behind its loading bar).
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioLibrary {
 public:
  AudioLibrary();
  ~AudioLibrary();
  AudioLibrary(const AudioLibrary&) = delete;
  AudioLibrary& operator=(const AudioLibrary&) = delete;

  // Never null: an unknown name is logged once and answered with a silent clip of that name.
  std::shared_ptr<AudioClip> Get(std::string_view name);

  // Starts making every clip's samples in the background; later calls do nothing.
  void Synthesize();
  // Blocks until every clip is ready (starting the synthesis if needed).
  void WaitUntilReady();

 private:
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> myClips;
  bool myStarted = false;
  std::atomic<bool> myStopping{false};
  std::thread myWorker;  // stopped and joined by the destructor, before the clips go
};

}  // namespace platform
