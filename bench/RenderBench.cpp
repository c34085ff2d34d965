// The renderer against a bare clear and swap of the same size, offscreen, alternating in one process: a frame of
// the heaviest level of the build list (the whole game frame, drawn by the GL device) and then a frame that only
// clears and swaps. Both sides start and end with glFinish, so each holds its own GPU work and nothing of the
// other's; `ratio` is the level's time over the bare frame's.
// The windowed run renders the gallery scene through the window at three screen shapes and reports how resident
// memory grows per frame: a driver that queues frames without bound shows up there, not in our allocations.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "BenchGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "support/HeapCounter.h"

namespace bench {
namespace {

constexpr int kBoxes = 500;
constexpr float kFrameTime = 1.0f / 60.0f;

struct OffscreenTarget {
  OffscreenTarget(int width, int height) {
    platform::Log::SetConsole(false);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (window.Open({"render bench", width, height, false})) {
      device = platform::GlRenderDevice::Create(&platform::Window::GetProcAddress, window.Api());
    }
  }

  platform::Window window;
  std::unique_ptr<platform::GlRenderDevice> device;
};

// Seconds of one frame drawn and swapped, from an idle GPU to an idle GPU.
template <class Draw>
double FinishedFrame(OffscreenTarget& target, Draw draw) {
  target.device->Finish();
  const auto start = std::chrono::steady_clock::now();
  draw();
  target.window.SwapBuffers();
  target.device->Finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A wall of boxes behind the gallery's props, up to kBoxes renderers in all.
void AddBoxes(int count) {
  for (int i = 0; i < count; ++i) {
    platform::Object* box = platform::CreateObject("Box");
    box->GetTransform().SetPosition({(i % 25) * 0.9f - 11.0f, (i / 25) * 0.9f + 0.45f, 8.0f + (i % 3) * 0.5f});
    platform::MeshRenderer* renderer = box->AddComponent<platform::MeshRenderer>();
    renderer->color = {0.4f + 0.02f * static_cast<float>(i % 20), 0.45f, 0.5f, 1.0f};
    renderer->size = glm::vec3(0.8f);
  }
}

// The gallery scene with its wall of boxes, drawn by a render system that swaps the window itself when given one.
struct GalleryRun {
  GalleryRun(platform::RenderDevice& device, platform::Window* window) : system(device, window) {
    engine.AddSystem(&system);
    engine.Scenes().LoadScene(PATHBLAST_ASSETS_DIR "/scenes/RenderGallery.json");
    engine.Scenes().ProcessLoads();
    AddBoxes(kBoxes - static_cast<int>(platform::RenderSystem::MeshRenderers().Items().size()));
  }
  ~GalleryRun() { engine.RemoveSystem(&system); }

  platform::Engine engine;
  platform::RenderSystem system;
};

// Particle pools, device queues, buffers and the read-back buffer reach their size in this many frames.
constexpr int kWarmUpFrames = 120;

// One iteration is one level frame and one bare frame; the reported time is the level frame's.
void BM_LevelFrameAgainstClearAndSwap(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  OffscreenTarget target(width, height);
  if (!target.device) {
    state.SkipWithError("no GL window on the offscreen video driver");
    return;
  }
  const glm::ivec2 headlessScreen(platform::Screen::width, platform::Screen::height);
  platform::Screen::SetSize(width, height);
  {
    BenchGame game(BenchGame::Heaviest(), target.device.get());
    if (!game.Loaded()) {
      state.SkipWithError("no level of the build list could be loaded");
      return;
    }
    const auto levelFrame = [&] { game.Frame(); };
    const auto bareFrame = [&] {
      target.device->BeginFrame({0.47f, 0.68f, 0.86f, 1.0f}, {0, 0, width, height});
      target.device->EndFrame();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
      FinishedFrame(target, levelFrame);
      FinishedFrame(target, bareFrame);
    }
    double levelSeconds = 0.0;
    double bareSeconds = 0.0;
    uint64_t allocations = 0;
    uint64_t cppAllocations = 0;
    int drawCalls = 0;
    for (auto _ : state) {
      const uint64_t before = testing_support::HeapCounter::Allocations();
      const uint64_t cppBefore = testing_support::HeapCounter::CppAllocations();
      const double seconds = FinishedFrame(target, levelFrame);
      allocations += testing_support::HeapCounter::Allocations() - before;
      cppAllocations += testing_support::HeapCounter::CppAllocations() - cppBefore;
      drawCalls = target.device->LastFrameStats().drawCalls;
      state.SetIterationTime(seconds);
      levelSeconds += seconds;
      bareSeconds += FinishedFrame(target, bareFrame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ratio"] = bareSeconds > 0.0 ? levelSeconds / bareSeconds : 0.0;
    state.counters["bare_ms"] = 1e3 * bareSeconds / frames;
    // The driver's allocations count too: they go through malloc.
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // Only operator new: the game's own, apart from the C driver's mallocs.
    state.counters["cpp_allocs_per_frame"] = static_cast<double>(cppAllocations) / frames;
    state.counters["level"] = BenchGame::Heaviest();
    state.counters["draw_calls"] = drawCalls;
  }
  platform::Screen::SetSize(headlessScreen.x, headlessScreen.y);
}
BENCHMARK(BM_LevelFrameAgainstClearAndSwap)
    ->Args({1080, 1920})
    ->Args({1080, 2400})
    ->Args({1920, 1080})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The process's resident set in bytes: what the driver keeps for queued frames counts here.
double ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long sizePages = 0;
  long residentPages = 0;
  statm >> sizePages >> residentPages;
  return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// Frames as the game draws them in a window (the render system swaps; nothing reads back), on the offscreen
// driver, whose swap never blocks. A bounded renderer levels off during the warm-up, so the growth stays near 0.
void BM_WindowedResidentGrowth(benchmark::State& state) {
  OffscreenTarget target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (!target.device) {
    state.SkipWithError("no GL window on the offscreen video driver");
    return;
  }
  const glm::ivec2 headlessScreen(platform::Screen::width, platform::Screen::height);
  {
    GalleryRun run(*target.device, &target.window);
    for (int i = 0; i < kWarmUpFrames; ++i) run.engine.Frame(kFrameTime);
    const double before = ResidentBytes();
    int64_t frames = 0;
    for (auto _ : state) {
      run.engine.Frame(kFrameTime);
      ++frames;
    }
    const double after = ResidentBytes();
    state.counters["rss_growth_kb_per_frame"] = (after - before) / 1024.0 / static_cast<double>(frames);
    state.counters["rss_mb"] = after / (1024.0 * 1024.0);
    state.counters["frames_in_flight"] = target.device->FramesInFlight();
  }
  // The window set the screen to its own size; later benchmarks expect the headless phone screen.
  platform::Screen::SetSize(headlessScreen.x, headlessScreen.y);
}
BENCHMARK(BM_WindowedResidentGrowth)
    ->Args({1080, 1920})
    ->Args({1080, 2400})
    ->Args({1920, 1080})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
