// Any bytes as a WAV file, as pathblast-loudness reads a recording: parsed, then measured when it parses.
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/WavFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::WavAudio audio;
  std::string problem;
  if (!platform::WavFile::Parse(std::span<const uint8_t>(data, size), audio, problem)) return 0;
  platform::LoudnessMeter meter(audio.channels, audio.sampleRate);
  meter.Add(audio.samples);
  meter.Read();
  return 0;
}
