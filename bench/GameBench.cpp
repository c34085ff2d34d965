// Frame cost of a whole level while a blast throws its structure, its physics share against bare Bullet on the
// same bodies, and the time from process start to the first interactive frame.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LevelGame.h"
#include "RawBulletCopy.h"
#include "platform/physics/PhysicsWorld.h"

namespace bench {
namespace {

constexpr double kStepsPerFrame = 50.0 / 60.0;
// About 1.5 s of flight: the debris is still in the air or tumbling, so every timed frame is a blast frame.
constexpr int kBlastFrames = 90;
constexpr int kBlastSteps = 75;

std::unique_ptr<LevelGame> BlastedLevel(int level) {
  auto game = std::make_unique<LevelGame>(level);
  game->Blast();
  return game;
}

void ReportLevel(benchmark::State& state, int level, LevelGame& game, double awakeSum, int blasts) {
  state.counters["level"] = level;
  state.counters["bodies"] = game.BodyCount();
  state.counters["joints"] = game.World().Stats().joints;
  state.counters["awake_at_blast"] = blasts > 0 ? awakeSum / blasts : 0.0;
  state.counters["awake_at_end"] = game.AwakeCount();
}

// Times `advance` on a freshly blasted level, blasting anew (untimed) after every `perBlast` iterations. `warm` runs
// once after each blast, untimed: its first move of the bodies, so the awake count is of flying debris.
template <class Warm, class Advance>
void RunBlasted(benchmark::State& state, int perBlast, Warm warm, Advance advance) {
  const int level = LevelGame::Heaviest();
  if (level < 0) {
    state.SkipWithError("no level of the build list could be loaded");
    return;
  }
  std::unique_ptr<LevelGame> game;
  int left = 0;
  double awakeSum = 0.0;
  int blasts = 0;
  for (auto _ : state) {
    if (left == 0) {
      state.PauseTiming();
      game.reset();
      game = BlastedLevel(level);
      warm(*game);
      awakeSum += game->AwakeCount();
      ++blasts;
      left = perBlast;
      state.ResumeTiming();
    }
    advance(*game);
    --left;
  }
  ReportLevel(state, level, *game, awakeSum, blasts);
}

// One iteration is one frame of 1/60 s of the whole headless game.
void BM_LevelBlastFrame(benchmark::State& state) {
  const auto frame = [](LevelGame& game) { game.Frame(); };
  RunBlasted(state, kBlastFrames, frame, frame);
  state.counters["frame_s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// One iteration is one step of the game's physics system (component layer included) during the blast.
void BM_LevelBlastPhysicsStep(benchmark::State& state) {
  // The warm step matches the one before the raw copy below, so both time the same stretch of the flight.
  const auto step = [](LevelGame& game) { game.PhysicsStep(); };
  RunBlasted(state, kBlastSteps, step, step);
  state.counters["frame_equiv_s"] = benchmark::Counter(
      1.0 / kStepsPerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One iteration is one bare Bullet step of the blasted level's bodies. frame_equiv_s is the step time times the
// game's 50 steps per 60 frames; ratio_hint is that factor. The ratio to read is BM_LevelBlastPhysicsStep over this
// benchmark (the physics share of a game frame against the raw step; the layer aims at 1.15 or less).
void BM_LevelBlastRawStep(benchmark::State& state) {
  const int level = LevelGame::Heaviest();
  if (level < 0) {
    state.SkipWithError("no level of the build list could be loaded");
    return;
  }
  std::unique_ptr<LevelGame> game;
  std::unique_ptr<RawBulletCopy> raw;
  int stepsLeft = 0;
  double awakeSum = 0.0;
  int blasts = 0;
  for (auto _ : state) {
    if (stepsLeft == 0) {
      state.PauseTiming();
      raw.reset();  // shares the shapes of the game's bodies, so it goes first
      game.reset();
      game = BlastedLevel(level);
      // One game step hands the blast's impulses to the velocities before they are copied.
      game->PhysicsStep();
      raw = std::make_unique<RawBulletCopy>(game->World());
      awakeSum += raw->Awake();
      ++blasts;
      stepsLeft = kBlastSteps;
      state.ResumeTiming();
    }
    raw->Step();
    --stepsLeft;
  }
  state.counters["frame_equiv_s"] = benchmark::Counter(
      1.0 / kStepsPerFrame, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["ratio_hint"] = kStepsPerFrame;
  state.counters["level"] = level;
  state.counters["bodies"] = raw->Count();
  state.counters["joints"] = raw->JointCount();
  state.counters["awake_at_blast"] = blasts > 0 ? awakeSum / blasts : 0.0;
  state.counters["awake_at_end"] = raw->Awake();
  raw.reset();
}

std::filesystem::path GameExecutable() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path() / "pathblast";
}

// Exit status of one headless run of level 1 for a single frame, its output dropped; -1 if it could not run.
int RunGameOnce(const std::filesystem::path& executable, const std::filesystem::path& dataDir) {
  const std::string program = executable.string();
  const std::string data = dataDir.string();
  std::vector<std::string> arguments = {program, "--headless", "--scene", "1", "--frames", "1", "--data-dir", data};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Wall clock from spawning the game to its exit after the first frame of level 1, which is the start of play:
// loading straight into the level leaves the splash screen's wait out.
void BM_StartToFirstInteractiveFrame(benchmark::State& state) {
  const std::filesystem::path executable = GameExecutable();
  if (executable.empty() || !std::filesystem::exists(executable)) {
    state.SkipWithError("the game executable is not next to the benchmark binary");
    return;
  }
  const std::filesystem::path dataDir = LevelGame::NewTempFolder();
  if (dataDir.empty()) {
    state.SkipWithError("no temporary data folder could be made");
    return;
  }
  for (auto _ : state) {
    const int status = RunGameOnce(executable, dataDir);
    if (status != 0) {
      state.SkipWithError(("the game exited with status " + std::to_string(status)).c_str());
      break;
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
}

BENCHMARK(BM_LevelBlastFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelBlastPhysicsStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelBlastRawStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstInteractiveFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
}  // namespace bench
