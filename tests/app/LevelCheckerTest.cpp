// The level checker on the shipped levels and on a table of broken copies of the first one, one fault each.
#include "app/LevelChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DataFormatter.h"
#include "platform/core/Log.h"
#include "platform/data/JsonLayout.h"
#include "shared/LevelProof.h"
#include "support/TestWorld.h"

namespace app {
namespace {

using nlohmann::ordered_json;

// Other levels are found through this path's folder, so the tests that walk the scenes start from
// here as well.
const std::filesystem::path kFirstLevel = std::filesystem::path(PATHBLAST_ASSETS_DIR) / "scenes/Level1.json";

// Reads the file again on each call, so a caller may break its copy without touching another
// case's. The ordered type keeps the keys in the order of the file, which the plain json type
// would sort.
ordered_json FirstLevel() { return ordered_json::parse(std::ifstream(kFirstLevel)); }

// The reference points into `level`, so writing through it edits the level itself. A missing name
// is a non-fatal failure: the level's root comes back instead, which gives the caller something
// valid to write to, and the test goes on to its end as failed.
ordered_json& Named(ordered_json& level, const std::string& name) {
  for (ordered_json& object : level["objects"]) {
    if (object["name"] == name) return object;
  }
  ADD_FAILURE() << "no " << name;
  return level;
}

// Erases the first object of that name and returns at once, because erasing invalidates the
// iterator the loop would step. A name that isn't there changes nothing and raises no failure
// here; the case then fails on its missing report.
void Remove(ordered_json& level, const std::string& name) {
  auto& objects = level["objects"];
  for (auto it = objects.begin(); it != objects.end(); ++it) {
    if ((*it)["name"] == name) {
      objects.erase(it);
      return;
    }
  }
}

// One row of the fault table: `what` labels the case in a failure message, `breakIt` edits a fresh
// first level in place, and `reported` is a piece of text that must turn up somewhere in the
// checker's lines.
struct BrokenLevel {
  const char* what;
  std::function<void(ordered_json&)> breakIt;
  const char* reported;
};

class LevelCheckerTest : public ::testing::Test {
 protected:
  // gtest builds the fixture anew for each test, so no test sees a file left by another.
  std::filesystem::path dir = testing_support::MakeTempDir("pathblast-checker");
  void SetUp() override { platform::Log::SetConsole(false); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::vector<std::string> CheckCopy(const ordered_json& level, bool laidOut = true) {
    const std::filesystem::path file = dir / "Broken.json";
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the checker opens the file. Without `laidOut` the level is written by dump() on a single
    // line, the same data in another layout.
    std::ofstream(file) << (laidOut ? platform::JsonLayout::Format(level) : level.dump());
    return LevelChecker::Check(file, true);
  }
};

// Ends each problem with a newline, so no problems gives "" and one comparison covers both the
// wording and the number of problems. A failed comparison prints the full report.
std::string Lines(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

TEST_F(LevelCheckerTest, TheShippedLevelsAreClean) {
  for (const std::filesystem::path& level : {kFirstLevel, kFirstLevel.parent_path() / "Level10.json"}) {
    EXPECT_EQ(Lines(LevelChecker::Check(level, true)), "") << level;
  }
}

// A level added to the build list but not to the game manager's count would never be reached, and a count past
// the list sends NEXT nowhere: either is named.
TEST_F(LevelCheckerTest, TheBuildListAndTheGameManagersLevelsAgree) {
  // With the splash at index 0, a level's build index equals its number: Level1 is at 1 and
  // Level30 at 30, 31 entries in all.
  std::vector<std::string> scenes = {"scenes/Splash.json"};
  for (int level = 1; level <= 30; ++level) scenes.push_back("scenes/Level" + std::to_string(level) + ".json");
  EXPECT_EQ(Lines(LevelChecker::CheckLevelList(scenes).problems), "");
  EXPECT_EQ(LevelChecker::CheckLevelList(scenes).firstLevel, 1);
  // A 32nd entry at index 31, one past the last level. The comparison is exact, so the repeated
  // file name must not draw a line of its own.
  scenes.push_back("scenes/Level30.json");
  EXPECT_EQ(Lines(LevelChecker::CheckLevelList(scenes).problems),
            "build indexes 31 to 31 are past the game manager's 30 levels (its levelsCount): NEXT after level 30 goes "
            "back to level 1 and never reaches them\n");
  // Cuts the 32 entries to 30: the splash and levels 1 to 29, hence the 29 in the message.
  scenes.resize(30);
  EXPECT_EQ(Lines(LevelChecker::CheckLevelList(scenes).problems),
            "the game manager plays 30 levels (its levelsCount) but the build list holds 29 from build index 1: NEXT "
            "after the last of them loads none\n");
}

TEST_F(LevelCheckerTest, EachFaultOfALevelIsNamed) {
  // The extra braces around the component matter: they make `components` an array holding one
  // object, where one pair fewer would make it an object. The prop is used twice, in the table for
  // the enemy's death and after the loop for its own explosion.
  const ordered_json barrel = {{"template", "Props/Barrel"}, {"name", "Dropped"}, {"position", {2.5, 4, 0}},
                               {"components", {{{"type", "Explodable"}, {"armDelay", 0}}}}};
  const BrokenLevel cases[] = {
      {"no hero", [](ordered_json& l) { Remove(l, "Player"); }, "no Player"},
      {"no level manager",
       [](ordered_json& l) {
         Remove(l, "LevelManager");
         Remove(l, "Tutorial");  // it listens to the level manager's events
       },
       "no LevelManager"},
      {"nothing to kill", [](ordered_json& l) { Remove(l, "Enemy"); }, "no enemy or boss to kill"},
      {"no rockets",
       [](ordered_json& l) { Named(l, "LevelManager")["components"][0]["rocketsCount"] = 0; },
       "rocketsCount 0: a level needs at least one rocket"},
      {"no camera bounds",
       [](ordered_json& l) { Named(l, "LevelCamera")["components"][0]["initialBounds"] = nullptr; },
       "the level camera has no initialBounds"},
      {"a warning while it runs",
       [](ordered_json& l) { l["objects"].push_back({{"name", "Sign"}, {"components", {{{"type", "Image"}, {"sprite", "Nope"}}}}}); },
       "error: Image on \"Sign\": sprite \"Nope\" is not a known sprite"},
      {"two boxes placed inside each other",
       [](ordered_json& l) {
         // Neither box gives a size and both sit at one point, so they overlap completely, which
         // the report puts at 1.00 m.
         for (const char* name : {"BoxA", "BoxB"}) {
           l["objects"].push_back({{"name", name}, {"position", {0, 1, 0}},
                                   {"components", {{{"type", "BoxCollider"}}, {{"type", "RigidBody"}}}}});
         }
       },
       "BoxA and BoxB start inside each other (1.00 m deep)"},
      {"a pile of boxes at one point",
       [](ordered_json& l) {
         // Fifteen boxes at one point make 15 * 14 / 2 = 105 overlapping pairs. The checker names
         // ten of them and sums up the rest, so 95 are left for the closing line.
         for (int i = 0; i < 15; ++i) {
           l["objects"].push_back({{"name", "Pile" + std::to_string(i)}, {"position", {0, 1, 0}},
                                   {"components", {{{"type", "BoxCollider"}}, {{"type", "RigidBody"}}}}});
         }
       },
       "and 95 more pairs of dynamic bodies start inside each other"},
      {"a prop falling out of the world",
       [](ordered_json& l) { l["objects"].push_back({{"template", "Props/Barrel"}, {"name", "Lost"}, {"position", {40, 1, 0}}}); },
       "Lost fell out of the world"},
      {"a prop going off and a death on their own",
       [&barrel](ordered_json& l) { l["objects"].push_back(barrel); },
       "Enemy died on its own before the first stroke"},
  };
  for (const BrokenLevel& c : cases) {
    ordered_json level = FirstLevel();
    c.breakIt(level);
    const std::string problems = Lines(CheckCopy(level));
    // Looks for a part of the report, since one fault may bring further lines with it.
    EXPECT_NE(problems.find(c.reported), std::string::npos) << c.what << ":\n" << problems;
  }
  // The barrel level again: a row of the table looks for one text, and this level must also report
  // the explosion.
  ordered_json level = FirstLevel();
  level["objects"].push_back(barrel);
  EXPECT_NE(Lines(CheckCopy(level)).find("1 explosive prop(s) went off on their own"), std::string::npos);
  // The unbroken level in the wrong layout. Here the match is exact, so the layout has to be the
  // single complaint.
  EXPECT_EQ(Lines(CheckCopy(FirstLevel(), false)), "not in the data layout: run tools/format-data\n");
}

TEST_F(LevelCheckerTest, EveryShippedLevelHasAProofThatStatesItsPar) {
  for (const std::filesystem::path& scene : std::filesystem::directory_iterator(kFirstLevel.parent_path())) {
    const std::string name = scene.stem().string();
    // rfind with position 0 can match at the start alone, so this is a prefix test; it passes over
    // scenes such as Splash.json, which have no proof.
    if (name.rfind("Level", 0) != 0) continue;
    EXPECT_EQ(Lines(LevelChecker::CheckProof(LevelProof::FileOf(name), LevelChecker::IsBonusLevel(scene))), "") << name;
  }
}

// A designer who edits a proof by hand and forgets its par, or breaks it, gets a line naming the file.
TEST_F(LevelCheckerTest, EachFaultOfAProofIsNamed) {
  // One shot as a press, a move and a release. It has no enclosing brackets, so the cases can
  // place it in an event list once, or twice with a comma between for two shots.
  const std::string stroke = R"({"frame": 31, "pointer": "down", "x": -3.5, "y": 1.1},
      {"frame": 32, "pointer": "move", "x": 0, "y": 1}, {"frame": 33, "pointer": "up", "x": 0, "y": 1})";
  const struct {
    const char* what;
    std::string text;  // none: no file
    std::string reported;
  } cases[] = {
      {"no proof", "", "no proof " + (dir / "Level7.json").string() + ": make one with build/pathblast-solve Level7"},
      {"not JSON", "{\"par\": 1,", "the proof does not read: " + (dir / "Level7.json").string() + ": malformed JSON"},
      {"no par", R"({"space": "level", "events": [)" + stroke + "]}",
       (dir / "Level7.json").string() + ": /par: expected the number of shots the proof takes"},
      {"a bad event", R"({"par": 1, "events": [{"frame": 1, "pointer": "tap", "x": 0, "y": 0}]})",
       (dir / "Level7.json").string() + ": /events/0/pointer: expected"},
      {"a stroke added by hand", R"({"space": "level", "par": 1, "events": [)" + stroke + ", " + stroke + "]}",
       (dir / "Level7.json").string() + ": /par: 1, but its events take 2 shots"},
  };
  for (const auto& c : cases) {
    const std::filesystem::path proof = dir / "Level7.json";
    // Clears the proof of the case before, so an empty text really means no file wherever that
    // case stands in the table. Removing a file that isn't there is no error.
    std::filesystem::remove(proof);
    if (!c.text.empty()) std::ofstream(proof) << c.text;
    const std::string problems = Lines(LevelChecker::CheckProof(proof));
    EXPECT_NE(problems.find(c.reported), std::string::npos) << c.what << ":\n" << problems;
  }
}

// Every data file the game ships, levels and templates alike, is kept in the one layout.
TEST_F(LevelCheckerTest, EveryShippedDataFileIsLaidOut) {
  for (const std::filesystem::path& file : DataFormatter::DataFiles()) {
    std::string problem;
    EXPECT_TRUE(DataFormatter::IsLaidOut(file, problem)) << file << " " << problem;
  }
}

}  // namespace
}  // namespace app
