// Frame cost of the scene renderer at phone resolution (the gallery scene with 500 boxes, particles and lines),
// beside a bare clear and swap of the same size, offscreen. Argument 0 times the submission, which includes the
// device's wait for the frame two back; argument 1 also waits for the finished frame by reading it back, since an
// offscreen swap does not wait for the GPU.
// The windowed run renders the same scene through the window at three screen shapes and reports how resident
// memory grows per frame: a driver that queues frames without bound shows up there, not in our allocations.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"

namespace bench {
namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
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
  // The swap is the bench's, not the render system's, so the read-back comes before it as the device requires.
  void Present(bool waitForFrame) {
    int width = 0;
    int height = 0;
    if (waitForFrame) device->ReadPixels(pixels, width, height);
    window.SwapBuffers();
  }

  platform::Window window;
  std::unique_ptr<platform::GlRenderDevice> device;
  std::vector<std::uint8_t> pixels;
};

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

void BM_RenderGalleryFrame(benchmark::State& state) {
  OffscreenTarget target(kWidth, kHeight);
  if (!target.device) {
    state.SkipWithError("no GL window on the offscreen video driver");
    return;
  }
  GalleryRun run(*target.device, nullptr);  // the headless screen is already 1080 × 1920
  platform::Engine& engine = run.engine;
  const bool waitForFrame = state.range(0) != 0;
  for (int i = 0; i < kWarmUpFrames; ++i) {
    engine.Frame(kFrameTime);
    target.Present(waitForFrame);
  }

  uint64_t allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    const uint64_t before = AllocationCount();
    engine.Frame(kFrameTime);
    target.Present(waitForFrame);
    allocations += AllocationCount() - before;
    ++frames;
  }
  const platform::FrameStats& stats = target.device->LastFrameStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["mesh_instances"] = stats.meshInstances;
  state.counters["particles"] = stats.particles;
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_RenderGalleryFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ClearAndSwap(benchmark::State& state) {
  OffscreenTarget target(kWidth, kHeight);
  if (!target.device) {
    state.SkipWithError("no GL window on the offscreen video driver");
    return;
  }
  const bool waitForFrame = state.range(0) != 0;
  for (auto _ : state) {
    target.device->BeginFrame({0.47f, 0.68f, 0.86f, 1.0f}, {0, 0, kWidth, kHeight});
    target.device->EndFrame();
    target.Present(waitForFrame);
  }
  state.counters["draw_calls"] = target.device->LastFrameStats().drawCalls;
}
BENCHMARK(BM_ClearAndSwap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
