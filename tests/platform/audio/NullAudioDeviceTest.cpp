/*
 * Drives the silent device by hand in small time steps and checks when a voice counts as playing.
 * The fixture makes one voice with a one-second clip, and PlayTime steps the device until that
 * voice stops. No real time passes, so the results depend just on the lengths, pitches and steps
 * given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"

namespace platform {
namespace {

// Seconds per simulated step. A voice can stop only on a step, so the timing checks allow one and
// a half steps for that and for float rounding.
constexpr float Frame = 0.01f;

class NullAudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    voice = device.CreateVoice();
    device.SetClip(voice, oneSecond);
  }

  // Seconds of frames until the voice stops, or `limit` if it never does.
  float PlayTime(float limit) {
    float elapsed = 0.0f;
    // The limit is what ends this loop for a looping voice.
    while (device.IsPlaying(voice) && elapsed < limit) {
      device.Update(Frame);
      elapsed += Frame;
    }
    return elapsed;
  }

  NullAudioDevice device;
  // Declared and never made: the silent device keeps time by the length alone.
  std::shared_ptr<AudioClip> oneSecond = std::make_shared<AudioClip>("OneSecond", std::size_t{AudioClip::DefaultSampleRate});
  VoiceId voice = NoVoice;
};

TEST_F(NullAudioDeviceTest, ClipEndsAfterItsLengthOverPitch) {
  struct Case {
    float pitch;
    float expected;
  };
  for (const Case& c : {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{0.5f, 2.0f}}) {
    SCOPED_TRACE(c.pitch);
    // Pitch divides the duration: the one-second clip lasts 0.5 seconds at pitch 2 and 2 seconds
    // at pitch 0.5.
    device.SetPitch(voice, c.pitch);
    device.Play(voice);
    ASSERT_TRUE(device.IsPlaying(voice));
    EXPECT_NEAR(PlayTime(5.0f), c.expected, 1.5f * Frame);
  }
}

TEST_F(NullAudioDeviceTest, PlayRestartsFromTheBeginning) {
  device.Play(voice);
  PlayTime(0.8f);
  // The voice is still playing, 0.8 seconds in. Had Play merely carried on, about 0.2 seconds
  // would remain instead of a full second.
  device.Play(voice);
  EXPECT_NEAR(PlayTime(5.0f), 1.0f, 1.5f * Frame);
}

TEST_F(NullAudioDeviceTest, LoopingAndMutedVoicesKeepPlaying) {
  device.SetLoop(voice, true);
  device.SetPitch(voice, 2.0f);
  device.Play(voice);
  // One pass at pitch 2 takes 0.5 seconds, so reaching the 3 second limit needs several loops.
  EXPECT_GE(PlayTime(3.0f), 3.0f);

  device.SetLoop(voice, false);
  device.SetMute(voice, true);
  device.Play(voice);
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_EQ(device.Settings(voice)->Gain(), 0.0f);
  device.Update(0.2f);
  device.SetMute(voice, false);
  EXPECT_TRUE(device.IsPlaying(voice));
  EXPECT_EQ(device.Settings(voice)->Gain(), 1.0f);
  // Pitch is still 2, so the clip lasts 0.5 seconds. The 0.2 seconds spent muted count as played,
  // which leaves 0.3.
  EXPECT_NEAR(PlayTime(5.0f), 0.3f, 1.5f * Frame);
}

TEST_F(NullAudioDeviceTest, StopClipChangeAndMissingClipSilenceTheVoice) {
  device.Play(voice);
  device.Stop(voice);
  EXPECT_FALSE(device.IsPlaying(voice));

  device.Play(voice);
  // Setting a clip stops the voice even when it is the clip it already had.
  device.SetClip(voice, oneSecond);
  EXPECT_FALSE(device.IsPlaying(voice));

  device.SetClip(voice, nullptr);
  device.Play(voice);
  EXPECT_FALSE(device.IsPlaying(voice));
}

TEST_F(NullAudioDeviceTest, StaleIdNeverReachesTheVoiceReusingItsSlot) {
  device.DestroyVoice(voice);
  const VoiceId reused = device.CreateVoice();
  ASSERT_NE(reused, NoVoice);
  // A new voice must get a different id even when it takes over a freed slot; otherwise the calls
  // on the old id below would stop and silence it.
  ASSERT_NE(reused, voice);
  device.SetClip(reused, oneSecond);
  device.Play(reused);

  device.Stop(voice);
  device.SetVolume(voice, 0.0f);
  EXPECT_FALSE(device.IsPlaying(voice));
  // A stale id has no settings to read, and the setters called with it do nothing.
  EXPECT_EQ(device.Settings(voice), nullptr);
  EXPECT_TRUE(device.IsPlaying(reused));
  EXPECT_EQ(device.Settings(reused)->volume, 1.0f);
}

TEST_F(NullAudioDeviceTest, SettingsAreKeptInRange) {
  device.SetVolume(voice, 3.0f);
  EXPECT_EQ(device.Settings(voice)->volume, 1.0f);
  device.SetVolume(voice, -1.0f);
  EXPECT_EQ(device.Settings(voice)->volume, 0.0f);
  // A pitch OpenAL would reject still leaves a voice that ends.
  device.SetPitch(voice, 0.0f);
  // Zero would make the length divided by pitch infinite, so the stored pitch has to stay above
  // it.
  EXPECT_GT(device.Settings(voice)->pitch, 0.0f);
  device.SetListenerGain(2.0f);
  EXPECT_EQ(device.ListenerGain(), 1.0f);
}

TEST(AudioDeviceOpen, HeadlessGetsTheSilentDeviceWhichMakesNoSamples) {
  AudioSystem system(AudioDevice::Open(true));
  EXPECT_EQ(system.Device().Name(), "null");
  // With the silent device open, a clip can be looked up but its samples are not made.
  EXPECT_FALSE(AudioSystem::Clips().Get("Music")->IsReady());
}

}  // namespace
}  // namespace platform
