#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>
#include <string_view>
#include <vector>

#include "platform/audio/NullAudioDevice.h"

namespace platform {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// A made clip at one level throughout, so the sum of the voices' gains times their levels is the mix's loudest.
std::shared_ptr<AudioClip> Steady(float level, float seconds) {
  return std::make_shared<AudioClip>("Steady", std::vector<float>(static_cast<std::size_t>(seconds * 44100), level));
}

class MixLimiterTest : public ::testing::Test {
 protected:
  VoiceId Start(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f) {
    const VoiceId voice = device.CreateVoice();
    device.SetClip(voice, clip);
    device.SetVolume(voice, volume);
    device.Play(voice);
    return voice;
  }

  // The loudest the playing voices can sum to now.
  float Mix(const std::vector<VoiceId>& voices, float level) const {
    float sum = 0.0f;
    for (VoiceId voice : voices) sum += device.IsPlaying(voice) ? device.PlayingGain(voice) * level : 0.0f;
    return sum;
  }

  NullAudioDevice device;
};

// Sounds started in one frame are turned down together, by one factor, to fit under the ceiling; the game's own
// settings are left as it set them.
TEST_F(MixLimiterTest, SoundsStartedTogetherShareTheRoomUnderTheCeiling) {
  for (int count : {1, 2, 10}) {
    SCOPED_TRACE(count);
    const auto blast = Steady(0.9f, 0.5f);
    std::vector<VoiceId> voices;
    for (int i = 0; i < count; ++i) voices.push_back(Start(blast));
    device.Update(Frame);
    const float expected = std::min(1.0f, AudioDevice::OutputCeiling / (0.9f * count));
    for (VoiceId voice : voices) {
      EXPECT_NEAR(device.PlayingGain(voice), expected, 1e-4f);
      EXPECT_EQ(device.Settings(voice)->volume, 1.0f);
    }
    EXPECT_LE(Mix(voices, 0.9f), AudioDevice::OutputCeiling + 1e-4f);
    for (VoiceId voice : voices) device.DestroyVoice(voice);
  }
}

TEST_F(MixLimiterTest, ALaterSoundGetsTheRoomTheOthersLeave) {
  const auto tone = Steady(0.5f, 1.0f);
  const VoiceId first = Start(tone);
  device.Update(Frame);
  EXPECT_EQ(device.PlayingGain(first), 1.0f);
  const VoiceId second = Start(tone);
  device.Update(Frame);
  EXPECT_EQ(device.PlayingGain(first), 1.0f) << "a sound already playing is never cut down by a newer one";
  EXPECT_NEAR(device.PlayingGain(second), (AudioDevice::OutputCeiling - 0.5f) / 0.5f, 1e-4f);

  // Muted or turned down, a voice leaves its room to the next sound at once.
  device.SetMute(first, true);
  device.SetVolume(second, 0.2f);
  EXPECT_EQ(device.PlayingGain(first), 0.0f);
  EXPECT_EQ(device.PlayingGain(second), 0.2f);
  const VoiceId third = Start(tone);
  device.Update(Frame);
  EXPECT_NEAR(device.PlayingGain(third), 1.0f, 1e-4f);
}

// A voice held down rises back, at a release pace rather than at once, when the sound that held it ends.
TEST_F(MixLimiterTest, AHeldVoiceRisesBackOnceTheLouderSoundEnds) {
  const VoiceId shortBlast = Start(Steady(0.8f, 0.2f));
  const VoiceId longTone = Start(Steady(0.5f, 3.0f));
  device.Update(Frame);
  const float held = device.PlayingGain(longTone);
  EXPECT_NEAR(held, AudioDevice::OutputCeiling / 1.3f, 1e-4f);
  float elapsed = Frame;
  float last = held;
  float soonAfter = 0.0f;
  while (elapsed < 1.5f) {
    device.Update(Frame);
    elapsed += Frame;
    EXPECT_GE(device.PlayingGain(longTone), last) << "at " << elapsed << " s";
    EXPECT_LE(Mix({shortBlast, longTone}, 0.65f), AudioDevice::OutputCeiling + 1e-3f);
    last = device.PlayingGain(longTone);
    if (soonAfter == 0.0f && !device.IsPlaying(shortBlast)) soonAfter = last;
  }
  EXPECT_FALSE(device.IsPlaying(shortBlast));
  EXPECT_LT(soonAfter, 0.9f);
  EXPECT_EQ(device.PlayingGain(longTone), 1.0f);
}

// A sound that swells is turned down before its loud part plays, not when it does.
TEST_F(MixLimiterTest, ASwellIsTurnedDownBeforeItPlays) {
  std::vector<float> swell(44100, 0.1f);
  std::fill(swell.begin() + 22050, swell.end(), 0.9f);
  const VoiceId steady = Start(Steady(0.5f, 2.0f));
  const VoiceId swelling = Start(std::make_shared<AudioClip>("Swell", std::move(swell)));
  device.Update(Frame);
  EXPECT_EQ(device.PlayingGain(swelling), 1.0f) << "its quiet start fits";
  float elapsed = 0.0f;
  for (; elapsed < 0.45f; elapsed += Frame) device.Update(Frame);
  const float lead = 0.5f - elapsed - Frame;
  EXPECT_LE(device.PlayingGain(steady) * 0.5f + device.PlayingGain(swelling) * 0.9f, AudioDevice::OutputCeiling + 1e-3f)
      << "turned down " << lead << " s before the swell";
}

// A voice turned up while it plays, a looping one too, gets no more than the room there is; one whose clip is not
// made yet is silent and takes none, until its clip is made.
TEST_F(MixLimiterTest, TurningUpAndLoopingVoicesAreWeighedToo) {
  const VoiceId music = Start(Steady(0.5f, 2.0f), 0.2f);
  device.SetLoop(music, true);
  const auto pending = std::make_shared<AudioClip>("Later", std::size_t{3 * 44100});
  const VoiceId waiting = Start(pending);
  device.Update(Frame);
  EXPECT_EQ(device.PlayingGain(waiting), 0.0f);
  EXPECT_TRUE(device.IsPlaying(waiting));
  const VoiceId blast = Start(Steady(0.8f, 0.5f));
  device.Update(Frame);
  const auto mix = [&] {
    return device.PlayingGain(music) * 0.5f + (device.IsPlaying(blast) ? device.PlayingGain(blast) * 0.8f : 0.0f) +
           (pending->IsReady() && device.IsPlaying(waiting) ? device.PlayingGain(waiting) * 0.9f : 0.0f);
  };
  EXPECT_NEAR(device.PlayingGain(blast), (AudioDevice::OutputCeiling - 0.1f) / 0.8f, 1e-4f);
  device.SetVolume(music, 1.0f);
  EXPECT_NEAR(device.PlayingGain(music), 0.2f, 1e-4f) << "the blast has all the room left";
  EXPECT_EQ(device.Settings(music)->volume, 1.0f);

  pending->Fill(std::vector<float>(3 * 44100, 0.9f));
  for (float elapsed = 0.0f; elapsed < 2.0f; elapsed += Frame) {
    device.Update(Frame);
    EXPECT_LE(mix(), AudioDevice::OutputCeiling + 1e-3f) << "at " << elapsed << " s";
  }
  EXPECT_FALSE(device.IsPlaying(blast));
  EXPECT_GT(device.PlayingGain(waiting), 0.3f) << "it rose into the blast's room";
  EXPECT_NEAR(mix(), AudioDevice::OutputCeiling, 0.02f) << "and the two left fill it";
}

// A sound card mixes on its own thread: a new sound must already be at its limited gain when it is started, or the
// mixer may play its first period at full gain.
class StartWatch final : public AudioDevice {
 public:
  std::string_view Name() const override { return "watch"; }
  bool PlaysSamples() const override { return true; }
  std::vector<float> startGains;

 protected:
  bool OnCreateVoice(int slot) override {
    myPlaying.resize(static_cast<std::size_t>(slot) + 1);
    return true;
  }
  void OnDestroyVoice(int) override {}
  void OnClipChanged(int slot) override { myPlaying[slot] = false; }
  void OnPlay(int slot) override {
    startGains.push_back(PlayingGain(slot));
    myPlaying[slot] = true;
  }
  void OnStop(int slot) override { myPlaying[slot] = false; }
  bool OnIsPlaying(int slot) const override { return myPlaying[slot]; }
  float OnPosition(int) const override { return 0.0f; }
  void OnUpdate(float) override {}
  void OnSettingsChanged(int) override {}
  void OnListenerGain(float) override {}

 private:
  std::vector<bool> myPlaying;
};

TEST(MixLimiterStart, SoundsAreStartedAtTheirLimitedGain) {
  StartWatch device;
  const auto blast = Steady(0.9f, 0.5f);
  for (int i = 0; i < 4; ++i) {
    const VoiceId voice = device.CreateVoice();
    device.SetClip(voice, blast);
    device.Play(voice);
  }
  device.Update(Frame);
  ASSERT_EQ(device.startGains.size(), 4u);
  for (float gain : device.startGains) EXPECT_NEAR(gain, AudioDevice::OutputCeiling / (4 * 0.9f), 1e-4f);
}

TEST_F(MixLimiterTest, ARaisedListenerTurnsThePlayingVoicesDownByAsMuch) {
  device.SetListenerGain(0.5f);
  const VoiceId voice = Start(Steady(0.8f, 2.0f));
  device.Update(Frame);
  EXPECT_EQ(device.PlayingGain(voice), 1.0f);
  device.SetListenerGain(1.0f);
  EXPECT_NEAR(device.PlayingGain(voice), 0.5f, 1e-5f);
  for (int frame = 0; frame < 60; ++frame) device.Update(Frame);
  EXPECT_NEAR(device.PlayingGain(voice), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace platform
