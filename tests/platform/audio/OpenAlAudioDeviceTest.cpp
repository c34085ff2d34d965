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
#include "platform/audio/LoudnessMeter.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/Synthesizer.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// The first channel of a WAV file; empty when the file cannot be read.
struct Wav {
  int sampleRate = 0;
  std::vector<float> samples;
};

Wav ReadWav(const fs::path& path) {
  WavAudio audio;
  Wav wav;
  if (!WavFile::Read(path, audio).empty()) return wav;
  wav.sampleRate = audio.sampleRate;
  for (std::size_t i = 0; i < audio.samples.size(); i += static_cast<std::size_t>(audio.channels)) {
    wav.samples.push_back(audio.samples[i]);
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

// The mix as OpenAL makes it, rendered into memory a frame at a time.
class OpenAlLoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = OpenAlAudioDevice::CreateLoopback();
    if (!device) GTEST_SKIP() << "this OpenAL has no loopback device";
  }

  VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop = false) {
    const VoiceId voice = device->CreateVoice();
    device->SetClip(voice, clip);
    device->SetVolume(voice, volume);
    device->SetPitch(voice, pitch);
    device->SetLoop(voice, loop);
    device->Play(voice);
    return voice;
  }

  // `seconds` of frames of 1/60 s, each updating the device and then mixing its 735 samples.
  LoudnessMeter::Reading Render(float seconds) {
    LoudnessMeter meter(2, AudioClip::DefaultSampleRate);
    std::vector<float> frame(2 * AudioClip::DefaultSampleRate / 60);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      device->Update(1.0f / 60.0f);
      EXPECT_TRUE(device->Render(frame));
      meter.Add(frame);
    }
    return meter.Read();
  }

  std::unique_ptr<OpenAlAudioDevice> device;
};

// The listener makes up for OpenAL spreading a source over both speakers: the limiter's sums are the mix's.
TEST_F(OpenAlLoopbackTest, AVoiceAtGainOneReachesEachSpeakerAtItsClipsLevel) {
  std::vector<float> tone(AudioClip::DefaultSampleRate);
  for (std::size_t i = 0; i < tone.size(); ++i) {
    tone[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 441.0f * i / AudioClip::DefaultSampleRate);
  }
  Start(std::make_shared<AudioClip>("Tone", std::move(tone)), 1.0f, 1.0f);
  const LoudnessMeter::Reading reading = Render(0.5f);
  EXPECT_NEAR(reading.peakDb, LoudnessMeter::ToDb(0.5), 0.1f);
  EXPECT_NEAR(reading.rmsDb, LoudnessMeter::ToDb(0.5 / std::sqrt(2.0)), 0.1f);
}

// Ten blasts at full volume over the music: summed as they are, their peaks would go ten times over full scale. The
// limiter keeps the mix under -1 dB true peak, close to it rather than far under, and the stack comes out within a
// few LU of one of its blasts alone (the ten thumps in phase at its start are what hold it down), where weighing the
// blasts by their envelopes alone left it 8 LU under.
TEST_F(OpenAlLoopbackTest, StackedBlastsOverTheMusicStayUnderTheCeiling) {
  const char* blasts[] = {"Explosion1", "Explosion2", "Explosion3"};
  const auto render = [&](int count) {
    device.reset();
    device = OpenAlAudioDevice::CreateLoopback();
    Start(Synthesizer::Make("Music"), 0.5f, 1.0f, true);
    Render(0.5f);
    for (int i = 0; i < count; ++i) Start(Synthesizer::Make(blasts[i % 3]), 1.0f, 0.8f + 0.04f * i);
    return Render(2.5f);
  };
  const LoudnessMeter::Reading one = render(1);
  const LoudnessMeter::Reading stacked = render(10);
  EXPECT_LE(stacked.truePeakDb, -1.0f);
  EXPECT_GE(stacked.peakDb, -4.0f);
  EXPECT_GE(stacked.momentaryMaxLufs, one.momentaryMaxLufs - 3.5f);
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
