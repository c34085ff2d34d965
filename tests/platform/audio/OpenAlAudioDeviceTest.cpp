/*
 * Plays a tone through OpenAL's wave writer, which mixes into a file instead of a sound card, then
 * reads that file back and measures it. The fixture points OpenAL at a temporary folder through
 * environment variables, which must be set before the process first opens a device. The mix should
 * hold silence, then the pitched tone, then silence again. A last test asks for a driver that
 * doesn't exist and expects the silent device.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The first channel of a WAV file as floats; empty when the file is not one we can read.
struct Wav {
  int sampleRate = 0;
  std::vector<float> samples;
};

// Reads count bytes as a little-endian number, highest byte first: 0x34, 0x12 becomes 0x1234. The
// cast to unsigned char keeps bytes above 0x7F from being sign-extended. The caller must make sure
// that the bytes exist.
std::uint32_t Le(const std::vector<char>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

Wav ReadWav(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  Wav wav;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return wav;
  }
  std::uint32_t format = 0;
  std::uint32_t channels = 0;
  std::uint32_t bits = 0;
  // Walks the chunks after the 12-byte header. Each has a 4-byte tag, a 4-byte size and then its
  // body; unknown tags are skipped. The format chunk has to come before the data, since the data
  // can't be split into frames without it.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint32_t size = Le(bytes, at + 4, 4);
    const std::size_t body = at + 8;
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      format = Le(bytes, body, 2);
      channels = Le(bytes, body + 2, 2);
      wav.sampleRate = static_cast<int>(Le(bytes, body + 4, 4));
      bits = Le(bytes, body + 14, 2);
      if (format == 0xFFFE) {
        format = Le(bytes, body + 24, 2);  // the sub-format's leading tag
      }
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0 && channels > 0) {
      // Bytes for one sample of every channel: stereo at 16 bits gives 2 * 16 / 8 = 4. Stepping by
      // this and reading at its start picks out the first channel.
      const std::size_t frame = channels * bits / 8;
      // The size in the header may exceed what was written, so the end is held to the bytes
      // present.
      const std::size_t end = std::min<std::size_t>(bytes.size(), body + size);
      for (std::size_t p = body; p + frame <= end; p += frame) {
        // Handles 16-bit integer and 32-bit float samples. Other encodings add nothing, and the
        // caller's check for samples then fails.
        if (format == 1 && bits == 16) {
          wav.samples.push_back(static_cast<float>(static_cast<std::int16_t>(Le(bytes, p, 2))) / 32768.0f);
        } else if (format == 3 && bits == 32) {
          const std::uint32_t raw = Le(bytes, p, 4);
          float value = 0.0f;
          std::memcpy(&value, &raw, sizeof value);
          wav.samples.push_back(value);
        }
      }
    }
    // Chunks are padded to an even length, so a body of 5 bytes is followed by one filler byte.
    at = body + size + (size & 1);
  }
  return wav;
}

// Frequency of the loudest stretch of a tone, from its zero crossings.
float ToneFrequency(const Wav& wav) {
  const std::vector<float>& s = wav.samples;
  // Quiet samples at both ends are cut off so that the silence around the tone adds no crossings.
  std::size_t first = 0;
  while (first < s.size() && std::fabs(s[first]) < 0.02f) {
    ++first;
  }
  std::size_t last = s.size();
  while (last > first && std::fabs(s[last - 1]) < 0.02f) {
    --last;
  }
  int crossings = 0;
  std::size_t firstCrossing = 0;
  std::size_t lastCrossing = 0;
  for (std::size_t i = first + 1; i < last; ++i) {
    // Counts upward crossings alone, which gives one per cycle.
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
      firstCrossing = crossings == 0 ? i : firstCrossing;
      lastCrossing = i;
      ++crossings;
    }
  }
  if (crossings < 2) {
    return 0.0f;
  }
  // The crossings enclose one period fewer than their number: 67 crossings spread over 4800
  // samples at 48000 Hz give 66 periods in 0.1 seconds, or 660 Hz.
  return static_cast<float>(crossings - 1) * wav.sampleRate / static_cast<float>(lastCrossing - firstCrossing);
}

class OpenAlWaveWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    folder = fs::temp_directory_path() / ("pathblast-audio-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    output = folder / "mix.wav";
    const fs::path config = folder / "openal.conf";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // OpenAL reads it.
    std::ofstream(config) << "[wave]\nfile = " << output.string() << "\n";
    // OpenAL reads these once, when the process first opens a device.
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    ::setenv("ALSOFT_CONF", config.c_str(), 1);
  }

  void TearDown() override {
    ::unsetenv("ALSOFT_DRIVERS");
    ::unsetenv("ALSOFT_CONF");
    // With an error code, a failed removal doesn't throw out of the teardown.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  fs::path output;
};

// The tone's clip is still being made when the voice starts: silence first, then the tone once it is ready.
TEST_F(OpenAlWaveWriterTest, PitchedToneReachesTheMixOnceMadeUntilTheListenerIsDisabled) {
  constexpr float toneHz = 440.0f;
  // One second of samples holds 440 whole cycles, so the looped tone joins up without a jump.
  std::vector<float> tone(AudioClip::DefaultSampleRate);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * toneHz * i / AudioClip::DefaultSampleRate);
  }
  {
    // The device lives in this inner scope so that it is destroyed, and the wave file finished,
    // before the file is read.
    std::unique_ptr<AudioDevice> device = AudioDevice::Open(false);
    if (device->Name() != "OpenAL") {
      GTEST_SKIP() << "OpenAL's wave writer did not open (this process may have opened OpenAL with other drivers).";
    }
    const VoiceId voice = device->CreateVoice();
    ASSERT_NE(voice, NoVoice);
    // The clip is declared by its length alone. The samples come later through Fill, which takes
    // over the tone vector.
    const auto clip = std::make_shared<AudioClip>("Tone", tone.size());
    device->SetClip(voice, clip);
    device->SetPitch(voice, 1.5f);
    device->SetLoop(voice, true);
    device->Play(voice);
    EXPECT_TRUE(device->IsPlaying(voice)) << "a voice waiting for its clip plays as far as the game can tell";
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    clip->Fill(std::move(tone));
    // No time is added; the call gives the device its turn to act on the clip that has just become
    // ready.
    device->Update(0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(device->IsPlaying(voice));
    // The end of the mix must be silent while the voice plays on.
    device->SetListenerEnabled(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_TRUE(device->IsPlaying(voice));
  }

  const Wav wav = ReadWav(output);
  ASSERT_GT(wav.sampleRate, 0);
  ASSERT_FALSE(wav.samples.empty());
  float peak = 0.0f;
  for (float sample : wav.samples) {
    peak = std::max(peak, std::fabs(sample));
  }
  EXPECT_GT(peak, 0.1f);
  // Pitch 1.5 raises 440 Hz to 660, and 3 percent allows about 640 to 680.
  EXPECT_NEAR(ToneFrequency(wav), 1.5f * toneHz, 0.03f * 1.5f * toneHz);
  // A tenth of a second, shorter than both the 150 ms wait before the samples existed and the 250
  // ms after the listener was disabled, so both windows should lie wholly in silence.
  const std::size_t tail = static_cast<std::size_t>(wav.sampleRate / 10);
  ASSERT_GT(wav.samples.size(), tail);
  float headPeak = 0.0f;
  for (std::size_t i = 0; i < tail; ++i) {
    headPeak = std::max(headPeak, std::fabs(wav.samples[i]));
  }
  EXPECT_LT(headPeak, 0.001f);
  float tailPeak = 0.0f;
  for (std::size_t i = wav.samples.size() - tail; i < wav.samples.size(); ++i) {
    tailPeak = std::max(tailPeak, std::fabs(wav.samples[i]));
  }
  EXPECT_LT(tailPeak, 0.001f);
}

// After the wave test, so a run of the whole program in one process still measures the mix.
TEST(OpenAlFallback, NoOutputDeviceFallsBackToSilenceWithOneLogLine) {
  ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  LogCapture log;
  std::unique_ptr<AudioDevice> device = AudioDevice::Open(false);
  ::unsetenv("ALSOFT_DRIVERS");
  // A driver list read by an earlier open in this process still applies, in which case the
  // fallback can't be provoked.
  if (device->Name() != "null") {
    GTEST_SKIP() << "OpenAL was already opened with a working driver in this process.";
  }
  EXPECT_EQ(log.Count("No audio device"), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace platform
