// A designer saves the level while the game runs (--dev): a good file restarts the level from it, a broken one
// leaves the level running and shows its errors.
#include "app/SceneReloader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/HeadlessWorld.h"
#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "support/TestWorld.h"

namespace app {
namespace {

using nlohmann::json;

class SceneReloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetConsole(false);
    level = json::parse(std::ifstream(std::string(PATHBLAST_ASSETS_DIR) + "/scenes/Level1.json"));
    Save();
    ASSERT_TRUE(world.Load(file));
    world.Frames(40);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
  }
  // Written with a later time than the last save, as a text editor saving a second later would.
  void Save(const std::string& text = "") {
    SaveAt(text, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++saves));
  }
  void SaveAt(const std::string& text, std::filesystem::file_time_type time) {
    std::ofstream(file) << (text.empty() ? level.dump(1) : text);
    std::filesystem::last_write_time(file, time);
  }
  // The panel breaks long lines; the tests read them whole.
  std::string Shown() {
    std::string text = reloader.ShownErrors();
    for (size_t at = text.find("\n  "); at != std::string::npos; at = text.find("\n  ", at)) text.replace(at, 3, " ");
    return text;
  }
  json& Manager() {
    for (json& object : level["objects"]) {
      if (object["name"] == "LevelManager") return object["components"][0];
    }
    return level;
  }

  std::filesystem::path dir = testing_support::MakeTempDir("pathblast-reload");
  std::filesystem::path file = dir / "Level.json";
  json level;
  int saves = 0;
  SceneReloader reloader;
  HeadlessWorld world{1, {.tools = {&reloader}}};
};

TEST_F(SceneReloaderTest, ASavedSceneRestartsTheLevelAndABrokenOneShowsItsErrors) {
  ASSERT_EQ(LevelManager::Instance->rocketsCount, 3);
  Manager()["rocketsCount"] = 1;
  Save();
  world.Frames(40);
  ASSERT_NE(LevelManager::Instance, nullptr);
  EXPECT_EQ(LevelManager::Instance->rocketsCount, 1) << "the level restarted from the saved file";
  EXPECT_EQ(reloader.ShownErrors(), "");

  Manager()["rocketCount"] = 2;
  Save();
  world.Frames(40);
  EXPECT_EQ(LevelManager::Instance->rocketsCount, 1) << "the running level stays";
  EXPECT_NE(Shown().find("unknown field \"rocketCount\""), std::string::npos) << Shown();

  Save("{\"objects\": [");
  world.Frames(40);
  EXPECT_NE(Shown().find("malformed JSON"), std::string::npos) << Shown();

  Manager().erase("rocketCount");
  Manager()["rocketsCount"] = 2;
  Save();
  world.Frames(40);
  EXPECT_EQ(LevelManager::Instance->rocketsCount, 2);
  EXPECT_EQ(reloader.ShownErrors(), "") << "a good save takes the errors away";
}

// Two saves within one tick of the file system's clock, the broken one first: the second has the same size and the
// same time, and only its content tells it apart. The level still ends on it.
TEST_F(SceneReloaderTest, AQuickSecondSaveOfTheSameSizeAndTimeIsNotMissed) {
  Manager()["rocketsCount"] = 2;
  const std::string good = level.dump(1);
  std::string broken = good;
  broken.replace(broken.find("rocketsCount"), 12, "rocketzCount");
  const auto tick = std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5);
  SaveAt(broken, tick);
  world.Frames(30);
  EXPECT_NE(Shown().find("unknown field \"rocketzCount\""), std::string::npos) << Shown();

  SaveAt(good, tick);
  world.Frames(static_cast<int>(SceneReloader::kReadInterval * 60) + 10);
  ASSERT_NE(LevelManager::Instance, nullptr);
  EXPECT_EQ(LevelManager::Instance->rocketsCount, 2) << "the last save is the level that runs";
  EXPECT_EQ(reloader.ShownErrors(), "") << "and its errors are gone";
}

}  // namespace
}  // namespace app
