/*
 * Loads small JSON scenes into a world that runs just the audio system, and checks that source and
 * listener components carry their state through to the device. Sources are judged by IsPlaying,
 * listeners by the device's enabled flag, so nothing has to be heard.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

class AudioComponents : public ::testing::Test {
 protected:
  TestWorld world;
  AudioSystem& audio = world.Run({.only = {app::StandardSystem::Audio}}).Audio();
};

}  // namespace

TEST_F(AudioComponents, SourceFromDataPlaysItsClipWithItsSettings) {
  ASSERT_TRUE(world.Load({{"objects",
                           {{{"name", "Music"},
                             {"components",
                              {{{"type", "AudioSource"}, {"clip", "CoinTick"}, {"volume", 0.5}, {"pitch", 2.0}}}}}}}}));
  auto* source = world.Find("Music")->GetComponent<AudioSource>();
  ASSERT_TRUE(source->Clip());
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // Converts the clip's length at double speed into 60 Hz frames, with two to spare for rounding.
  // A clip of 0.1 seconds lasts 0.05, which is 3 frames, so 5 are stepped.
  world.Frames(static_cast<int>(source->Clip()->Length() / 2.0f * 60.0f) + 2);
  EXPECT_FALSE(source->IsPlaying()) << "pitch 2 halves the clip's length";
  source->SetMute(true);
  source->Play();
  EXPECT_TRUE(source->IsPlaying()) << "a muted source keeps playing";
  // Deactivating the object stops the voice, unlike muting, which leaves it running.
  source->GetObject().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioComponents, UnknownClipIsLoggedWithFileAndFieldAndPlaysSilence) {
  ASSERT_TRUE(world.Load({{"objects", {{{"name", "S"}, {"components", {{{"type", "AudioSource"}, {"clip", "Kazoo"}}}}}}}},
                         "sounds.json"));
  // The error gives the file name passed to Load and the JSON path down to the field, while Load
  // itself still succeeds.
  EXPECT_TRUE(world.Log().ContainsError("sounds.json: /objects/0/components/0/clip: unknown clip \"Kazoo\""));
  world.Find("S")->GetComponent<AudioSource>()->Play();  // silence, no crash
}

TEST_F(AudioComponents, DisabledListenerSilencesEverything) {
  ASSERT_TRUE(world.Load({{"objects", {{{"name", "Ears"}, {"components", {{{"type", "AudioListener"}}}}}}}}));
  auto* listener = world.Find("Ears")->GetComponent<AudioListener>();
  EXPECT_TRUE(audio.Device().IsListenerEnabled());
  listener->SetEnabled(false);
  EXPECT_FALSE(audio.Device().IsListenerEnabled());
  listener->SetEnabled(true);
  audio.SetSuspended(true);
  // The device listens only while the component is enabled and the system is not suspended; ending
  // the suspension restores the enabled state.
  EXPECT_FALSE(audio.Device().IsListenerEnabled());
  audio.SetSuspended(false);
  EXPECT_TRUE(audio.Device().IsListenerEnabled());
}
