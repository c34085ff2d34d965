// pathblast-loudness: measures recordings of the game's mix, or renders a scene's sound offline and measures it.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "loudness/OfflineMix.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* Usage =
    "usage: pathblast-loudness FILE.wav...       measure recordings (integer PCM or float WAV)\n"
    "       pathblast-loudness --scene INDEX|NAME|PATH [--input-script FILE] [--frames N] [--seed N] [--out FILE.wav]\n"
    "                                            render a scene's sound offline (frames of 1/60 s) and measure it\n";

// A file that can't be read doesn't stop the others: it is reported and skipped, and the exit code
// becomes 1 at the end. The meter is made per file because channels and sample rate may differ
// between them.
int Measure(const std::vector<std::string>& files) {
  int failed = 0;
  for (const std::string& file : files) {
    platform::WavAudio audio;
    const std::string error = platform::WavFile::Read(file, audio);
    if (!error.empty()) {
      std::cerr << "pathblast-loudness: " << error << "\n";
      ++failed;
      continue;
    }
    platform::LoudnessMeter meter(audio.channels, audio.sampleRate);
    meter.Add(audio.samples);
    std::cout << file << ": " << loudness::Describe(meter.Read()) << "\n";
  }
  return failed > 0 ? 1 : 0;
}

// A whole number in [min, max]; false for anything else.
bool Whole(const std::string& text, long min, long max, long& out) {
  // After strtol, end points at the first character it did not use, so "12x" stops at the x and is
  // refused. Empty text needs its own test, because there end already points at the terminator.
  // The result is stored even when the answer is false, so callers must check that first.
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && out >= min && out <= max;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Both cases print the usage, but a call without arguments counts as a mistake and exits with 2.
  if (args.empty() || args[0] == "--help") {
    std::cout << Usage;
    return args.empty() ? 2 : 0;
  }
  // The first argument decides the mode: unless it starts with two dashes, all arguments are taken
  // as recordings.
  if (args[0].rfind("--", 0) != 0) return Measure(args);
  loudness::OfflineMixDesc desc;
  std::string out;
  // Flags and values are read in pairs. With "--frames 900 --seed", i is 2 at the last flag and i
  // + 1 equals the size of 3, so the value is missing. A repeated flag overwrites the earlier
  // value.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& flag = args[i];
    if (i + 1 >= args.size()) {
      std::cerr << "pathblast-loudness: " << flag << " needs a value\n" << Usage;
      return 2;
    }
    const std::string& value = args[i + 1];
    long number = 0;
    if (flag == "--scene") {
      desc.scene = value;
    } else if (flag == "--input-script") {
      desc.inputScript = value;
    } else if (flag == "--out") {
      out = value;
    } else if (flag == "--frames" && Whole(value, 1, 1L << 24, number)) {
      desc.frames = static_cast<int>(number);
    } else if (flag == "--seed" && Whole(value, 0, 0xFFFFFFFFL, number)) {
      desc.seed = static_cast<unsigned>(number);
    } else {
      // Reached by an unknown flag and also by a known one whose number is refused, such as
      // "--frames 0".
      std::cerr << "pathblast-loudness: " << flag << " " << value << ": not understood\n" << Usage;
      return 2;
    }
  }
  // Switched off before the world is built, since loading and playing the scene may log.
  platform::Log::SetConsole(false);
  std::string error;
  const std::optional<loudness::OfflineMix> mix = loudness::RenderOffline(desc, error);
  if (!mix) {
    std::cerr << "pathblast-loudness: " << error << "\n";
    return 1;
  }
  // The recording is written before the reading is printed, so a failed write ends with 1 and no
  // reading.
  if (!out.empty()) {
    if (const std::string written = platform::WavFile::Write(out, mix->mix); !written.empty()) {
      std::cerr << "pathblast-loudness: " << written << "\n";
      return 1;
    }
  }
  std::cout << "scene " << desc.scene << ": " << loudness::Describe(mix->reading) << "\n";
  return 0;
}
