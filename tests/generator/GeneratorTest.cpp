// pathblast-generate run as a designer runs it, on a few seeds that prove quickly: the same recipe gives the same
// bytes with any number of workers, a level of each kind it makes is won by its proof in the headless game, and a
// band that no composition fits within the budget is refused in one line with nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../game/HeadlessGame.h"
#include "app/DataFormatter.h"
#include "app/FirstScene.h"
#include "level/LevelManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/UIElementGroup.h"
#include "shared/LevelProof.h"
#include "support/ShellCommand.h"
#include "support/TestWorld.h"

namespace {

using testing_support::ShellCommand;

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

int Lines(const std::string& output) { return static_cast<int>(std::count(output.begin(), output.end(), '\n')); }

class Generator : public ::testing::Test {
 protected:
  std::filesystem::path dir = testing_support::MakeTempDir("pathblast-generator");
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Two workers keep the tests light on a shared machine; options given later take their place.
  static ShellCommand Generate(const std::string& arguments) {
    return ShellCommand::Run(std::string(PATHBLAST_GENERATOR) + " --workers 2 " + arguments + " 2>&1");
  }
};

// Which compositions are passed over and which shots win are counted, never timed: a recipe whose kept level is its
// fifth composition, won with two shots after dozens of candidates, comes out the same with one worker and with three.
TEST_F(Generator, TheSameSeedAndOptionsGiveTheSameBytesWithAnyNumberOfWorkers) {
  std::string scenes[2];
  std::string proofs[2];
  const int workers[2] = {1, 3};
  for (int run = 0; run < 2; ++run) {
    const std::filesystem::path out = dir / ("workers" + std::to_string(workers[run]));
    const ShellCommand made = Generate("--seed 2 --kind strokes --difficulty medium --look dusk --out " + out.string() +
                                       " --workers " + std::to_string(workers[run]));
    ASSERT_EQ(made.exitCode, 0) << made.output;
    EXPECT_EQ(Lines(made.output), 1) << "piped, it prints only its result:\n" << made.output;
    scenes[run] = Read(out / "scenes" / "strokes-medium-dusk-2.json");
    proofs[run] = Read(out / "proofs" / "strokes-medium-dusk-2.json");
  }
  ASSERT_FALSE(scenes[0].empty());
  ASSERT_FALSE(proofs[0].empty());
  EXPECT_EQ(scenes[0], scenes[1]);
  EXPECT_EQ(proofs[0], proofs[1]);
  EXPECT_TRUE(Contains(scenes[0], "\"Level/GroundDusk\""));
}

bool Won(game_tests::HeadlessGame& game) {
  return game.ManagerPart("Canvas/WinScreen").GetComponent<platform::UIElementGroup>()->IsVisible();
}

struct KindCase {
  std::string options;
  std::string name;
  std::string space;  // the proof's: strokes in the level's plane, a sling's drags in shares of the screen
};

void PrintTo(const KindCase& c, std::ostream* out) { *out << c.options; }

class GeneratedKind : public Generator, public ::testing::WithParamInterface<KindCase> {};

// Each kind's level, made and proven by the generator, is won by its proof in the game itself, opened as its first
// scene at the phone's shape with the game's own seed, within its shots and its par, with no error line; the files
// are in the data layout.
TEST_P(GeneratedKind, ALevelOfEachKindIsWonByItsProof) {
  const KindCase& c = GetParam();
  const ShellCommand made = Generate(c.options + " --out " + dir.string());
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const std::filesystem::path scene = dir / "scenes" / (c.name + ".json");
  const std::filesystem::path file = dir / "proofs" / (c.name + ".json");
  for (const std::filesystem::path& written : {scene, file}) {
    std::string problem;
    EXPECT_TRUE(app::DataFormatter::IsLaidOut(written, problem)) << written << " " << problem;
  }
  LevelProof proof;
  std::string error;
  ASSERT_TRUE(proof.Load(file, error)) << error;
  EXPECT_EQ(proof.PointSpace(), c.space == "level" ? LevelProof::Space::Level : LevelProof::Space::Screen);

  game_tests::HeadlessGame game;
  platform::Random::InitState(1);
  ASSERT_TRUE(game.Scenes().LoadBuildList("build.json"));
  ASSERT_TRUE(app::FirstScene::Load(game.Scenes(), scene.string(), error)) << error;
  ASSERT_TRUE(game.input.LoadFile(file, error, 0)) << error;
  const int lastFrame = game.input.LastFrame() + static_cast<int>(60.0f / game.frameTime);
  while (platform::Time::frameCount < lastFrame && !Won(game)) game.Frames(1);
  ASSERT_TRUE(Won(game)) << made.output;
  const LevelOutcome outcome = LevelManager::Instance->Outcome();
  if (!outcome.bonusLevel) {
    EXPECT_LE(outcome.rocketsLaunched, LevelManager::Instance->rocketsCount);
  }
  EXPECT_LE(outcome.rocketsLaunched, proof.Par());
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

// Seeds that prove in a few seconds on two workers; the bonus level's hunt is cut short by its candidates, and the
// rest of its timer is waited out.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GeneratedKind,
    ::testing::Values(KindCase{"--seed 1 --kind strokes --difficulty easy", "strokes-easy-day-1", "level"},
                      KindCase{"--seed 1 --kind sling --difficulty easy --look autumn", "sling-easy-autumn-1", "screen"},
                      KindCase{"--seed 2 --kind boss --difficulty medium --look winter", "boss-medium-winter-2", "level"},
                      KindCase{"--seed 1 --kind bonus --difficulty easy --look night --candidates 12",
                               "bonus-easy-night-1", "level"}),
    [](const ::testing::TestParamInfo<KindCase>& info) {
      std::string name = info.param.name.substr(0, info.param.name.find('-'));
      name[0] = static_cast<char>(std::toupper(name[0]));
      return name;
    });

// No random attempt wins every time: a band of 100% is never met, and the seed says so once its compositions are
// spent, with why each was passed over, and writes nothing.
TEST_F(Generator, ABandNothingFitsWithinTheBudgetIsRefused) {
  const ShellCommand made = Generate("--seed 1 --kind strokes --band 100-100 --budget 2 --out " + dir.string());
  EXPECT_EQ(made.exitCode, 1) << made.output;
  EXPECT_EQ(Lines(made.output), 1) << made.output;
  EXPECT_TRUE(Contains(made.output, "strokes-100-100-day-1: no composition fits within the budget of 2: "
                                    "2 outside the band; nearest figure "))
      << made.output;
  EXPECT_TRUE(Contains(made.output, "% for 100-100% of random attempts win\n")) << made.output;
  EXPECT_FALSE(std::filesystem::exists(dir / "scenes"));
  EXPECT_FALSE(std::filesystem::exists(dir / "proofs"));
}

TEST_F(Generator, BadOptionsPrintOneLineAndTheUsageAndExitTwo) {
  const std::string out = " --out " + dir.string();
  for (const std::string& arguments :
       {std::string("--out ") + dir.string(), std::string("--seed 1"), "--seed x" + out, "--seed 1 --kind rocks" + out,
        "--seed 1 --difficulty brutal" + out, "--seed 1 --look noon" + out, "--seed 1 --band 40-20" + out,
        "--seed 1 --band 20-35 --difficulty hard" + out, "--seed 1 --budget 0" + out, "--seed 1 --bogus" + out}) {
    const ShellCommand made = Generate(arguments);
    EXPECT_EQ(made.exitCode, 2) << arguments << "\n" << made.output;
    EXPECT_EQ(made.output.rfind("pathblast-generate: ", 0), 0u) << arguments << "\n" << made.output;
    EXPECT_TRUE(Contains(made.output, "\nusage: pathblast-generate --seed N --out DIR")) << arguments << "\n"
                                                                                       << made.output;
  }
}

}  // namespace
