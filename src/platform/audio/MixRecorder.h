#pragma once
// Records what a loopback device mixes, frame by frame in step with the game's clock: offline, as fast as the game
// runs, and the same on every run of the same scene, seed and input. Runs after the audio system in a frame.
#include <cstddef>
#include <vector>

#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/WavFile.h"
#include "platform/core/EngineSystem.h"

namespace platform {

class OpenAlAudioDevice;

class MixRecorder : public EngineSystem {
 public:
  // `device` must be a loopback device (OpenAlAudioDevice::CreateLoopback) and outlive the recorder.
  MixRecorder(OpenAlAudioDevice& device, int sampleRate);

  // Mixes the frame's unscaled time.
  void EndFrame() override;

  // Stereo, interleaved.
  const WavAudio& Mix() const { return myMix; }
  LoudnessMeter::Reading Read() const { return myMeter.Read(); }

 private:
  OpenAlAudioDevice& myDevice;
  WavAudio myMix;
  LoudnessMeter myMeter;
  double myTime = 0.0;
  std::size_t myFrames = 0;
};

}  // namespace platform
