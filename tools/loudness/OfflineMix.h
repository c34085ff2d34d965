#pragma once
// A scene's sound rendered offline: the headless game on OpenAL's loopback device, the mix recorded frame by
// frame. Every clip is made before the first frame, so the same scene, seed and input give the same samples.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/WavFile.h"

namespace loudness {

struct OfflineMixDesc {
  /// As --scene takes it: a build index, a scene of assets/scenes by name, or a scene file.
  std::string scene = "1";
  /// Pointer and key events by frame; none when empty.
  std::filesystem::path inputScript;
  /// Frames of 1/60 s.
  int frames = 600;
  unsigned seed = 1;
};

struct OfflineMix {
  platform::WavAudio mix;
  platform::LoudnessMeter::Reading reading;
};

// Nothing, with `error` set, when the scene or the script does not load or OpenAL has no loopback device.
std::optional<OfflineMix> RenderOffline(const OfflineMixDesc& desc, std::string& error);

// "peak -1.6 dBFS, true peak -1.2 dBTP, RMS -21.0 dB, integrated -16.1 LUFS, loudest 400 ms -9.8 LUFS, 15.0 s"
std::string Describe(const platform::LoudnessMeter::Reading& reading);

}  // namespace loudness
