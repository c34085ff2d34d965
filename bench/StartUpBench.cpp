// Start-up: from spawning the game to its exit after the first frame of level 1, headless and in a window at the
// phone's size on the offscreen driver (loading straight into the level leaves the splash screen's wait out), also
// with a long list of owned skins in the store; and the first level scene's load in a fresh world with no template
// or clip read yet, beside a later load.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/HeadlessWorld.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Store.h"
#include "platform/data/Template.h"

namespace bench {
namespace {

constexpr int kFirstLevel = 1;

std::filesystem::path GameExecutable() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path() / "pathblast";
}

std::filesystem::path NewTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pathblast-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Exit status of one run of level 1 for a single frame, its output dropped; -1 if it could not run.
int RunGameOnce(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Argument 0 runs headless, 1 in a window.
void BM_StartToFirstInteractiveFrame(benchmark::State& state) {
  const std::filesystem::path executable = GameExecutable();
  const std::filesystem::path dataDir = NewTempFolder();
  if (executable.empty() || !std::filesystem::exists(executable) || dataDir.empty()) {
    state.SkipWithError("the game executable is not next to the benchmark binary, or no temporary folder");
    return;
  }
  std::vector<std::string> arguments = {executable.string(), "--scene",    std::to_string(kFirstLevel),
                                        "--frames",          "1",          "--data-dir",
                                        dataDir.string()};
  if (state.range(0) == 0) {
    arguments.push_back("--headless");
  } else {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    arguments.insert(arguments.end(), {"--window", "1080x1920"});
  }
  for (auto _ : state) {
    const int status = RunGameOnce(arguments);
    if (status != 0) {
      state.SkipWithError(("the game exited with status " + std::to_string(status)).c_str());
      break;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BM_StartToFirstInteractiveFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The store of an old or edited save listing `count` skins the shop does not sell; the game drops them at its
// start, so every run gets the list afresh.
void StoreOwnedSkins(const std::filesystem::path& folder, int count) {
  std::string owned;
  char name[24];
  for (int i = 0; i < count; ++i) {
    std::snprintf(name, sizeof name, "%sSkin%06d", i == 0 ? "" : ",", i);
    owned += name;
  }
  platform::Store::Open(folder);
  platform::Store::SetString("OWNED_CHARACTER_SKINS", owned);
  platform::Store::Close();
}

// Argument: the number of names in the stored list of owned skins; headless, as the benchmark above.
void BM_StartWithLongOwnedSkinsList(benchmark::State& state) {
  platform::Log::SetConsole(false);
  const std::filesystem::path executable = GameExecutable();
  const std::filesystem::path dataDir = NewTempFolder();
  if (executable.empty() || !std::filesystem::exists(executable) || dataDir.empty()) {
    state.SkipWithError("the game executable is not next to the benchmark binary, or no temporary folder");
    return;
  }
  const std::vector<std::string> arguments = {executable.string(), "--scene",  std::to_string(kFirstLevel),
                                              "--frames",          "1",        "--data-dir",
                                              dataDir.string(),    "--headless"};
  for (auto _ : state) {
    StoreOwnedSkins(dataDir, static_cast<int>(state.range(0)));
    const auto start = std::chrono::steady_clock::now();
    const int status = RunGameOnce(arguments);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (status != 0) {
      state.SkipWithError(("the game exited with status " + std::to_string(status)).c_str());
      break;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}
BENCHMARK(BM_StartWithLongOwnedSkinsList)->Arg(25000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

double LoadSeconds(platform::SceneManager& scenes) {
  const auto start = std::chrono::steady_clock::now();
  scenes.LoadScene(kFirstLevel);
  scenes.ProcessLoads();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One iteration is the first load of level 1 in a fresh world with empty template and clip libraries; later_ms is
// the same scene loaded again into that world.
void BM_FirstLevelSceneLoad(benchmark::State& state) {
  platform::Log::SetConsole(false);
  double laterSeconds = 0.0;
  for (auto _ : state) {
    app::HeadlessWorld world;
    platform::TemplateLibrary::Clear();
    platform::ClipLibrary::Clear();
    platform::SceneManager& scenes = world.Engine().Scenes();
    scenes.LoadBuildList("build.json");
    state.SetIterationTime(LoadSeconds(scenes));
    laterSeconds += LoadSeconds(scenes);
  }
  state.counters["later_ms"] = 1e3 * laterSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FirstLevelSceneLoad)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bench
