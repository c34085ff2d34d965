// pathblast-solve run as a designer runs it, on small fixture levels: a win it finds, with strokes, with a sling's
// throws or in a bonus level, replays to a win in the game itself, it uses as many rockets as the level needs, and
// what it cannot do it says in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "support/ShellCommand.h"
#include "support/TestWorld.h"

namespace {

using testing_support::ShellCommand;

std::string Fixture(const std::string& name) { return std::string(PATHBLAST_SOLVER_FIXTURES) + "/" + name; }

int Lines(const std::string& output) { return static_cast<int>(std::count(output.begin(), output.end(), '\n')); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Solver : public ::testing::Test {
 protected:
  std::filesystem::path dir = testing_support::MakeTempDir("pathblast-solver");
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Two workers keep the tests light on a shared machine; options given later take their place.
  static ShellCommand Solve(const std::string& arguments) {
    return ShellCommand::Run(std::string(PATHBLAST_SOLVER) + " --workers 2 " + arguments + " 2>&1");
  }
};

// Every kind of level it takes: a stroke at an enemy in the open; a throw lobbed over a wall from a press beside the
// screen control in the middle of the screen (a press on it aims nothing); a bonus level's runners hunted until its
// timer runs out, or with no time to hunt the empty script that waits the timer out. The script it writes is a proof:
// strokes in the level's plane, drags in shares of the screen, and its par the presses it holds.
TEST_F(Solver, AWinItFindsReplaysToAWinInTheGame) {
  const struct {
    std::string fixture;
    std::string options;
    std::string difficulty;
    std::string won;
    std::string space;
  } cases[] = {
      {"open_field.json", "", "OpenField: difficulty: ", "OpenField: won with 1 of 1 rocket;", "level"},
      {"sling_over_wall.json", "", " random first aims kill (", "SlingOverWall: won with 1 of 1 throwable;", "screen"},
      {"bonus_runners.json", "", "BonusRunners: difficulty: not applicable (a bonus level",
       "BonusRunners: won when its timer ran out, with ", "level"},
      {"bonus_runners.json", " --budget 0.001", "BonusRunners: difficulty: not applicable",
       "with 0 runners killed by 0 rockets and the last ", "pixels"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture + c.options);
    const std::string level = Fixture(c.fixture);
    const auto script = dir / "win.json";
    const ShellCommand solve = Solve(level + " --budget 120" + c.options + " --out " + script.string());
    ASSERT_EQ(solve.exitCode, 0) << solve.output;
    EXPECT_TRUE(Contains(solve.output, c.difficulty)) << solve.output;
    EXPECT_TRUE(Contains(solve.output, c.won)) << solve.output;
    std::smatch frames;
    ASSERT_TRUE(std::regex_search(solve.output, frames, std::regex("--frames ([0-9]+)"))) << solve.output;
    const nlohmann::json proof = nlohmann::json::parse(std::ifstream(script));
    EXPECT_EQ(proof.value("space", ""), c.space);
    const auto& shots = proof["events"];
    EXPECT_EQ(proof.value("par", -1), std::count_if(shots.begin(), shots.end(), [](const nlohmann::json& event) {
                return event.value("pointer", "") == "down";
              }));
    std::smatch used;
    if (std::regex_search(solve.output, used, std::regex("won with ([0-9]+) of"))) {
      EXPECT_EQ(proof.value("par", -1), std::stoi(used[1].str()));
    }

    const auto events = dir / "replay.jsonl";
    const ShellCommand replay =
        ShellCommand::Run(std::string(PATHBLAST_BINARY) + " --headless --scene " + level + " --frames " +
                          frames[1].str() + " --input-script " + script.string() + " --events " + events.string() +
                          " --data-dir " + (dir / "data").string() + " 2>&1");
    ASSERT_EQ(replay.exitCode, 0) << replay.output;
    std::ifstream in(events);
    const std::string stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(Contains(stream, "Level Complete")) << "the game did not win with the solver's script";
  }
}

// A win played by hand and recorded in screen pixels is kept as a proof in the level's own terms, once it replays
// every way a proof must; a recording that does not win is refused in one line and writes nothing.
TEST_F(Solver, ARecordedWinIsKeptAsAProof) {
  const auto recorded = dir / "recorded.json";
  const auto idle = dir / "idle.json";
  for (const auto& [file, input] : {std::pair{recorded, " --input-script " + std::string(PATHBLAST_TOOLS_DIR) +
                                                            "/level1-stroke.json"},
                                    std::pair{idle, std::string()}}) {
    const ShellCommand record = ShellCommand::Run(std::string(PATHBLAST_BINARY) + " --headless --scene 1 --frames 400" +
                                                  input + " --record " + file.string() + " --data-dir " +
                                                  (dir / "data").string() + " 2>&1");
    ASSERT_EQ(record.exitCode, 0) << record.output;
  }
  const auto proof = dir / "proof.json";
  const ShellCommand kept = Solve("Level1 --restate " + recorded.string() + " --out " + proof.string());
  ASSERT_EQ(kept.exitCode, 0) << kept.output;
  EXPECT_TRUE(Contains(kept.output, "Level1: won with 1 of 3 rockets; kept from " + recorded.string())) << kept.output;
  const nlohmann::json script = nlohmann::json::parse(std::ifstream(proof));
  EXPECT_EQ(script.value("space", ""), "level");
  EXPECT_EQ(script.value("par", -1), 1);
  // The stroke's press at pixel (170, 860), where the phone's view of level 1 (90 pixels to a unit) shows this
  // point of the plane.
  const nlohmann::json& press = script["events"][0];
  EXPECT_EQ(press.value("pointer", ""), "down");
  EXPECT_NEAR(press.value("x", 0.0), -4.111, 1e-3);
  EXPECT_NEAR(press.value("y", 0.0), 1.389, 1e-3);

  const auto none = dir / "none.json";
  const ShellCommand refused = Solve("Level1 --restate " + idle.string() + " --out " + none.string());
  EXPECT_EQ(refused.exitCode, 1) << refused.output;
  EXPECT_EQ(Lines(refused.output), 1) << refused.output;
  EXPECT_TRUE(Contains(refused.output, "Level1: " + idle.string() + ": it did not replay to a win")) << refused.output;
  EXPECT_FALSE(std::filesystem::exists(none));
}

TEST_F(Solver, TwoEnemiesFarApartTakeBothRockets) {
  const ShellCommand solve = Solve(Fixture("far_apart.json") + " --budget 120");
  ASSERT_EQ(solve.exitCode, 0) << solve.output;
  EXPECT_TRUE(Contains(solve.output, "FarApart: won with 2 of 2 rockets;")) << solve.output;
  EXPECT_TRUE(Contains(solve.output, "FarApart: difficulty: ")) << solve.output;
}

// Within its budget the search decides the same way however many trials run at once.
TEST_F(Solver, TheSameLevelAndSeedGiveTheSameScriptWithAnyNumberOfWorkers) {
  std::string scripts[2];
  const int workers[2] = {1, 3};
  for (int run = 0; run < 2; ++run) {
    const auto script = dir / ("workers" + std::to_string(workers[run]) + ".json");
    const ShellCommand solve = Solve(Fixture("far_apart.json") + " --budget 120 --workers " +
                                     std::to_string(workers[run]) + " --out " + script.string());
    ASSERT_EQ(solve.exitCode, 0) << solve.output;
    std::ifstream in(script);
    scripts[run].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_FALSE(scripts[0].empty());
  EXPECT_EQ(scripts[0], scripts[1]);
}

// The budget is quoted as it was given, however small.
TEST_F(Solver, ALevelItCannotWinEndsWithTheBestReachedAndNoScript) {
  const struct {
    const char* budget;
    const char* ended;
    const char* best;
  } cases[] = {{"1", "budget of 1 s (1 rocket, ", "best reached: 1 enemy left\n"},
               {"0.001", "budget of 0.001 s (1 rocket, 0 candidates in ", "best reached: 2 enemies left\n"}};
  for (const auto& c : cases) {
    const auto script = dir / "none.json";
    const ShellCommand solve =
        Solve(Fixture("far_apart.json") + " --rockets 1 --budget " + c.budget + " --out " + script.string());
    EXPECT_EQ(solve.exitCode, 1) << solve.output;
    EXPECT_TRUE(Contains(solve.output, std::string("FarApart: no win found within the ") + c.ended)) << solve.output;
    EXPECT_TRUE(Contains(solve.output, c.best)) << solve.output;
    EXPECT_FALSE(std::filesystem::exists(script));
  }
}

// With no --workers it plays as many trials at once as the CPUs it may run on, not the machine's.
TEST_F(Solver, ItTakesOneWorkerPerCpuItMayRunOn) {
  const ShellCommand solve = ShellCommand::Run("taskset -c 0 " + std::string(PATHBLAST_SOLVER) + " " +
                                               Fixture("open_field.json") + " --budget 120 2>&1");
  ASSERT_EQ(solve.exitCode, 0) << solve.output;
  EXPECT_TRUE(Contains(solve.output, "OpenField: won with 1 of 1 rocket; ")) << solve.output;
  EXPECT_TRUE(Contains(solve.output, " (1 worker)")) << solve.output;
}

TEST_F(Solver, ALevelThatCannotBePlayedIsReportedInOneLine) {
  const struct {
    std::string scene;
    std::string says;
  } cases[] = {
      {"NoSuchScene", "pathblast-solve: NoSuchScene: no such scene in the build list"},
      {"99", "pathblast-solve: 99: the build list has no scene at that index"},
      {Fixture("nothing_to_kill.json"), "NothingToKill: nothing to kill: no enemy and no boss\n"},
      {Fixture("nothing_to_shoot.json"), "NothingToShoot: nothing can be shot: no hero to draw from and no sling\n"},
      {Fixture("hero_dies_in_intro.json"),
       "HeroDiesInIntro: nothing can be shot: the hero died before the first stroke (during the level's first 1.2 "
       "s)\n"},
  };
  for (const auto& c : cases) {
    const ShellCommand solve = Solve(c.scene + " --budget 5");
    EXPECT_EQ(solve.exitCode, 1) << c.scene << "\n" << solve.output;
    EXPECT_EQ(Lines(solve.output), 1) << c.scene << "\n" << solve.output;
    EXPECT_TRUE(Contains(solve.output, c.says)) << c.scene << "\n" << solve.output;
  }
}

TEST_F(Solver, BadOptionsPrintOneLineAndTheUsageAndExitTwo) {
  const std::string level = Fixture("open_field.json");
  for (const std::string& arguments :
       {std::string(), std::string("--bogus ") + level, level + " --workers 0", level + " --budget 0",
        level + " --rockets x", level + " --seed", level + " " + level}) {
    const ShellCommand solve = Solve(arguments);
    EXPECT_EQ(solve.exitCode, 2) << arguments << "\n" << solve.output;
    EXPECT_EQ(solve.output.rfind("pathblast-solve: ", 0), 0u) << arguments << "\n" << solve.output;
    EXPECT_TRUE(Contains(solve.output, "\nusage: pathblast-solve SCENE")) << arguments << "\n" << solve.output;
  }
}

}  // namespace
