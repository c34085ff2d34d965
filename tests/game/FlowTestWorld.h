#pragma once
// A headless game for the flow tests: the game manager's template in a temporary assets folder, an empty store,
// and the build list splash (0), level positions 1 to 30 (position 10 also holds a boss and a second game
// manager), and a scene without a level controller (31); the publisher SDK is a recording one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flow/GameManager.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/EventStream.h"
#include "platform/data/Assets.h"
#include "platform/data/Store.h"
#include "platform/data/Template.h"
#include "platform/sdk/RecordingSdk.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIElementGroup.h"
#include "support/TestWorld.h"

namespace flow_tests {

inline std::filesystem::path FixtureFile(const std::string& name) {
  return std::filesystem::path(PATHBLAST_GAME_FIXTURES) / name;
}

class FlowTest : public ::testing::Test {
 protected:
  static constexpr int kSplashScene = 0;
  static constexpr int kBossLevelScene = 10;
  static constexpr int kNoLevelScene = 31;

  void SetUp() override {
    platform::PublisherSdk::SetCurrent(&sdk);
    platform::Assets::SetRoot(world.TempDir());
    platform::TemplateLibrary::Clear();
    std::filesystem::create_directories(world.TempDir() / "templates");
    std::filesystem::copy_file(FixtureFile("flow_game_manager.json"),
                               world.TempDir() / "templates" / "FlowGameManager.json");
    platform::Store::Close();
    platform::Store::DeleteAll();
    std::vector<std::string> scenes = {FixtureFile("flow_splash.json").string()};
    for (int position = 1; position <= 30; ++position) {
      scenes.push_back(FixtureFile(position == kBossLevelScene ? "flow_boss_level.json" : "flow_level.json").string());
    }
    scenes.push_back(FixtureFile("flow_no_level.json").string());
    Scenes().SetBuildList(scenes);
  }
  void TearDown() override {
    platform::EventStream::Close();
    platform::Store::DeleteAll();
    platform::Assets::SetRoot(PATHBLAST_ASSETS_DIR);
    platform::TemplateLibrary::Clear();
  }

  platform::SceneManager& Scenes() { return world.Engine().Scenes(); }
  // Opens a scene as the game's first one and runs its first frame.
  void Boot(int buildIndex) {
    Scenes().LoadScene(buildIndex);
    Scenes().ProcessLoads();
    world.Frames(1);
  }
  void Seconds(float seconds) { world.Frames(static_cast<int>(std::lround(seconds * 60.0f))); }
  int ActiveScene() { return Scenes().GetActiveScene().BuildIndex(); }

  GameManager& Manager() {
    EXPECT_NE(GameManager::Instance, nullptr);
    return *GameManager::Instance;
  }
  LevelManager* Level() { return platform::FindObjectOfType<LevelManager>(); }
  platform::Object& ManagerPart(const std::string& path) {
    platform::Transform* part = Manager().GetTransform().Find(path);
    EXPECT_NE(part, nullptr) << path;
    return part->GetObject();
  }
  bool GroupVisible(const std::string& path) {
    return ManagerPart("Screens/" + path).GetComponent<platform::UIElementGroup>()->IsVisible();
  }
  bool ElementVisible(const std::string& path) {
    return ManagerPart("Screens/" + path).GetComponent<platform::UIElement>()->IsVisible();
  }

  // Declared first so that it outlives the ads manager.
  platform::RecordingSdk sdk;
  testing_support::TestWorld world;
  platform::AudioSystem& audio = world.Run({.only = {app::StandardSystem::Audio}}).Audio();
};

}  // namespace flow_tests
