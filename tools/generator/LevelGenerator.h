#pragma once
// Makes a level from a recipe and proves it winnable: composition after composition (Composer), each held to every
// rule of --check-levels, its difficulty figure measured by the solver and kept only inside the recipe's band, then
// won by the solver within its shots, replayed every way a proof must win, until one passes or the budget of
// compositions is spent. What decides which composition is kept is counted (compositions, candidate shots, random
// attempts), never timed: the same recipe gives the same bytes with any number of workers on any machine. The clock
// can only end a run as a failure. The game's own worker and pathblast-generate both call it.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "generator/LevelRecipe.h"
#include "solver/ProgressLine.h"

namespace generator {

// A level made and proven.
struct GeneratedLevel {
  std::string name;   // the scene's name: the recipe's
  std::string scene;  // the scene file's text, in the data layout
  // The proof's text, in the data layout: an input script counted from the level's first frame, strokes as points of
  // the level's plane ("space": "level") or drags as shares of the screen ("screen"), with its par.
  std::string proof;
  double figure = 0.0;     // the measured difficulty figure, 0 to 1
  std::string difficulty;  // the solver's words for it
  std::string won;         // the solver's words for the win: "won with 1 of 3 rockets; 12 candidates in 1.2 s (4 workers)"
  int par = 0;             // the shots the proof takes
  int replayFrames = 0;    // frames the game takes to the proof's final outcome
  int composition = 0;     // which composition it is, from 1
};

struct GeneratorSettings {
  int workers = 0;           // trials played at once, each in a process of its own; 0: one per usable CPU
  int compositions = 40;     // tried before a recipe is given up
  int candidates = 400;      // candidate shots the solver may try on each composition
  double seconds = 1800.0;   // past this the run fails, whatever it had found so far
  // Where the run's temporary files go; empty: the system's temporary folder.
  std::filesystem::path folder;
  solver::ProgressLine* progress = nullptr;
};

class LevelGenerator {
 public:
  explicit LevelGenerator(GeneratorSettings settings);

  // The first composition of the recipe that passes; nothing, with `why` set to one line, when none does within the
  // budget or the time ran out.
  std::optional<GeneratedLevel> Generate(const LevelRecipe& recipe, std::string& why);

 private:
  struct Tally;
  // Passes or fails one composition; sets `timedOut` when the clock, not the level, ended it.
  std::optional<GeneratedLevel> Try(const LevelRecipe& recipe, int attempt, const std::filesystem::path& folder,
                                    Tally& tally, bool& timedOut);
  void Show(const LevelRecipe& recipe, const Tally& tally, const std::string& doing) const;
  double SecondsLeft() const;

  GeneratorSettings mySettings;
  std::chrono::steady_clock::time_point myDeadline;
};

}  // namespace generator
