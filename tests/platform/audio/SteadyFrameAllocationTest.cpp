#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "platform/audio/NullAudioDevice.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace platform {
namespace {

TEST(SteadyFrameAllocation, UpdateAndQueriesAllocateNothing) {
  NullAudioDevice device;
  auto clip = std::make_shared<AudioClip>("Tone", std::vector<float>(4410, 0.5f));
  std::vector<VoiceId> voices;
  for (int i = 0; i < 16; ++i) {
    voices.push_back(device.CreateVoice());
    device.SetClip(voices.back(), clip);
    device.SetLoop(voices.back(), i % 2 == 0);
    device.Play(voices.back());
  }

  const long before = allocations.load();
  for (int frame = 0; frame < 60; ++frame) {
    device.Update(1.0f / 60.0f);
    for (VoiceId voice : voices) {
      device.IsPlaying(voice);
      device.SetPitch(voice, 1.1f);
    }
  }
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace platform
