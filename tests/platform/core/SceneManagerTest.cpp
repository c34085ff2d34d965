/*
 * Checks how the scene manager switches between scene files. The fixture writes two small scenes
 * to the world's temporary folder and makes them the build list, so index 0 is "First" and index 1
 * is "Second". A load is only a request: the running scene stays until a frame has been run, and
 * it stays altogether when the new file is refused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/Recorder.h"
#include "platform/core/Engine.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    first = Write("first.json", "First");
    second = Write("second.json", "Second");
    world.Engine().Scenes().SetBuildList({first, second});
  }
  std::string Write(const std::string& file, const std::string& rootName) {
    const auto path = world.TempDir() / file;
    std::ofstream(path) << nlohmann::json{
        {"objects", {{{"name", rootName}, {"components", {{{"type", "Recorder"}}}}}}}}.dump();
    return path.string();
  }
  SceneManager& scenes() { return world.Engine().Scenes(); }
  TestWorld world;
  std::string first;
  std::string second;
};

}  // namespace

TEST_F(Scenes, LoadByIndexReplacesTheSceneAtTheEndOfTheFrameKeepingPersistentObjects) {
  scenes().LoadScene(0);
  world.Frames(1);
  ASSERT_EQ(scenes().GetActiveScene().BuildIndex(), 0);
  Object* kept = CreateObject("Kept");
  // Moves the object to the persistent scene, which the replacement of the active scene does not
  // touch.
  DontDestroyOnLoad(*kept);
  Ref<Object> old(world.Find("First"));
  scenes().LoadScene(1);
  // The request alone destroys nothing; the frame below carries it out.
  EXPECT_TRUE(old);
  world.Frames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(scenes().GetActiveScene().BuildIndex(), 1);
  EXPECT_NE(world.Find("Second"), nullptr);
  EXPECT_EQ(kept->GetScene(), &scenes().PersistentScene());
  EXPECT_FALSE(kept->IsDestroyed());
}

TEST_F(Scenes, ASceneOpenedByItsFileKeepsItsBuildIndex) {
  // The added "." spells the path differently from the build list entry, so index 1 is found only
  // if paths are compared by the file they mean and not as text.
  scenes().LoadScene((std::filesystem::path(second).parent_path() / "." / "second.json").string());
  world.Frames(1);
  EXPECT_EQ(scenes().GetActiveScene().BuildIndex(), 1);
}

TEST_F(Scenes, BackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  scenes().LoadScene(0);
  world.Frames(1);
  auto operation = scenes().LoadSceneAsync(1);
  // Set before the first frame, because a load allowed to activate could be finished within it.
  // Progress then stops at 0.9 and the last tenth stands for the activation.
  operation->allowSceneActivation = false;
  world.Frames(5);
  EXPECT_FLOAT_EQ(operation->progress, 0.9f);
  EXPECT_FALSE(operation->isDone);
  EXPECT_NE(world.Find("First"), nullptr) << "the old scene keeps running";
  operation->allowSceneActivation = true;
  world.Frames(1);
  EXPECT_TRUE(operation->isDone);
  EXPECT_FLOAT_EQ(operation->progress, 1.0f);
  EXPECT_NE(world.Find("Second"), nullptr);
}

TEST_F(Scenes, ASceneThatFailsToLoadLeavesTheRunningOneInPlace) {
  scenes().LoadScene(0);
  world.Frames(1);
  const auto broken = world.TempDir() / "broken.json";
  // The text is valid JSON, but "count" is not an integer, so the refusal comes from reading the
  // component's field.
  std::ofstream(broken) << R"({"objects": [{"name": "X", "components": [{"type": "Recorder", "count": "three"}]}]})";
  scenes().SetBuildList({first, broken.string()});
  auto operation = scenes().LoadSceneAsync(1);
  world.Frames(1);
  EXPECT_TRUE(operation->failed);
  EXPECT_NE(world.Find("First"), nullptr);
  EXPECT_TRUE(world.Log().ContainsError("/objects/0/components/0/count: expected an integer"));
  // The list has two entries, so 7 is out of range; that is reported in the call, without a frame.
  scenes().LoadScene(7);
  EXPECT_TRUE(world.Log().ContainsError("build index 7"));
}
