/*
 * Sets up 16 playing voices on the silent device, then steps one simulated second and checks that
 * updates, play queries and pitch changes leave the heap allocation count alone. Creating voices
 * may allocate, so that happens before counting starts.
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
    // Half the voices loop and half don't, so both paths through the clip's end are covered.
    device.SetLoop(voices.back(), i % 2 == 0);
    device.Play(voices.back());
  }

  const long before = HeapCounter::Allocations();
  for (int frame = 0; frame < 60; ++frame) {
    device.Update(1.0f / 60.0f);
    for (VoiceId voice : voices) {
      device.IsPlaying(voice);
      device.SetPitch(voice, 1.1f);
    }
  }
  EXPECT_EQ(HeapCounter::Allocations() - before, 0);
}

}  // namespace
}  // namespace platform
