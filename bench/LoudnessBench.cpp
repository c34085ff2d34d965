// The game's sound rendered offline on OpenAL's loopback device: level 1 as its proof plays it and the stacked-blast
// scene, with the mix's figures as counters (peak and true peak in dBFS, RMS, integrated and loudest-400-ms LUFS),
// and what the limiter costs a frame while ten blasts and the music play.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loudness/OfflineMix.h"
#include "platform/audio/OpenAlAudioDevice.h"
#include "platform/audio/Synthesizer.h"
#include "platform/core/Log.h"
#include "platform/data/Assets.h"

namespace bench {
namespace {

void Report(benchmark::State& state, const platform::LoudnessMeter::Reading& reading) {
  state.counters["peak_dBFS"] = reading.peakDb;
  state.counters["true_peak_dBTP"] = reading.truePeakDb;
  state.counters["rms_dB"] = reading.rmsDb;
  state.counters["integrated_LUFS"] = reading.integratedLufs;
  state.counters["loudest_400ms_LUFS"] = reading.momentaryMaxLufs;
  state.counters["seconds"] = reading.seconds;
}

void RenderScene(benchmark::State& state, const loudness::OfflineMixDesc& desc) {
  platform::Log::SetConsole(false);
  std::string error;
  std::optional<loudness::OfflineMix> mix;
  for (auto _ : state) mix = loudness::RenderOffline(desc, error);
  if (!mix) {
    state.SkipWithError(error.c_str());
    return;
  }
  Report(state, mix->reading);
}

void BM_LevelOneMix(benchmark::State& state) {
  RenderScene(state, {.scene = "1", .inputScript = platform::Assets::Root() / "proofs" / "Level1.json", .frames = 900});
}

void BM_StackedBlastsMix(benchmark::State& state) {
  RenderScene(state,
              {.scene = PATHBLAST_SOURCE_DIR "/tests/platform/audio/fixtures/StackedBlasts.json", .frames = 300});
}

// One frame's Update of the device while ten blasts started together and the music play (the blasts start again
// each second): the limiter weighs them.
void BM_LimiterFrame(benchmark::State& state) {
  platform::Log::SetConsole(false);
  auto device = platform::OpenAlAudioDevice::CreateLoopback();
  if (!device) {
    state.SkipWithError("no loopback device");
    return;
  }
  std::vector<std::shared_ptr<platform::AudioClip>> clips;
  for (const char* name : {"Explosion1", "Explosion2", "Explosion3", "Music"})
    clips.push_back(platform::Synthesizer::Make(name));
  std::vector<float> frame(2 * platform::AudioClip::DefaultSampleRate / 60);
  std::vector<platform::VoiceId> voices;
  const auto start = [&](int clip, float pitch, bool loop) {
    voices.push_back(device->CreateVoice());
    device->SetClip(voices.back(), clips[clip]);
    device->SetPitch(voices.back(), pitch);
    device->SetLoop(voices.back(), loop);
    device->Play(voices.back());
  };
  start(3, 1.0f, true);
  for (int i = 0; i < 10; ++i) start(i % 3, 0.8f + 0.04f * i, false);
  int frames = 0;
  for (auto _ : state) {
    device->Update(1.0f / 60.0f);
    state.PauseTiming();
    device->Render(frame);
    if (++frames % 60 == 0) {
      for (std::size_t i = 1; i < voices.size(); ++i) device->Play(voices[i]);
    }
    state.ResumeTiming();
  }
}

BENCHMARK(BM_LevelOneMix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StackedBlastsMix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimiterFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
