#pragma once
// Sound as a WAV file: recordings of the mix are written in it and measured from it. Reads integer PCM of 8 to 32
// bits and 32-bit float, plain or extensible; writes 32-bit float.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct WavAudio {
  int channels = 2;
  int sampleRate = 44100;
  std::vector<float> samples;  ///< interleaved, full scale at +-1
};

class WavFile {
 public:
  /// Over an hour of stereo float at 48 kHz; stops a device or a runaway file.
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 30;

  // Empty on success, else what is wrong, naming the file.
  static std::string Read(const std::filesystem::path& file, WavAudio& out);
  // False with `problem` (what is wrong and where). A data chunk whose size runs past the end, as a recording cut
  // off before its writer closed it leaves, is read up to the end.
  static bool Parse(std::span<const std::uint8_t> bytes, WavAudio& out, std::string& problem);
  // Whole or not at all (platform::AtomicFile); empty on success.
  static std::string Write(const std::filesystem::path& file, const WavAudio& audio);
};

}  // namespace platform
