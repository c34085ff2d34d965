/*
 * Checks that a null audio device, once its sixteen voices are playing, goes through sixty frames
 * of updates, queries, pitch changes and restarts without a heap allocation. One update runs
 * before the count is taken, so whatever the first frame sets up is not held against the later
 * ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/NullAudioDevice.h"
#include "support/HeapCounter.h"

namespace platform {
namespace {

using testing_support::HeapCounter;

TEST(SteadyFrameAllocation, UpdateAndQueriesAllocateNothing) {
  if (!HeapCounter::Counting()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
  NullAudioDevice device;
  auto clip = std::make_shared<AudioClip>("Tone", std::vector<float>(4410, 0.5f));
  std::vector<VoiceId> voices;
  for (int i = 0; i < 16; ++i) {
    voices.push_back(device.CreateVoice());
    device.SetClip(voices.back(), clip);
    device.SetLoop(voices.back(), i % 2 == 0);
    device.Play(voices.back());
  }

  // Sixteen voices at 0.5 hold the limiter to its ceiling every frame, and some start again as new sounds do.
  device.Update(1.0f / 60.0f);
  ASSERT_LT(device.PlayingGain(voices.front()), 1.0f);
  const long before = HeapCounter::Allocations();
  for (int frame = 0; frame < 60; ++frame) {
    device.Update(1.0f / 60.0f);
    for (VoiceId voice : voices) {
      device.IsPlaying(voice);
      device.SetPitch(voice, frame % 2 == 0 ? 1.1f : 1.0f);
    }
    // Frames 0, 10 and so on to 50 restart voices 0 to 5, so looping and one-shot voices are both
    // started again.
    if (frame % 10 == 0) device.Play(voices[static_cast<std::size_t>(frame / 10)]);
  }
  EXPECT_EQ(HeapCounter::Allocations() - before, 0);
}

}  // namespace
}  // namespace platform
