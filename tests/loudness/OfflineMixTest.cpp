#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/FirstScene.h"
#include "app/HeadlessWorld.h"
#include "loudness/OfflineMix.h"
#include "platform/core/EventStream.h"
#include "platform/data/Assets.h"

namespace loudness {
namespace {

namespace fs = std::filesystem;

const fs::path Proof = platform::Assets::Root() / "proofs" / "Level1.json";
const std::string Stacked = PATHBLAST_LOUDNESS_FIXTURES "/StackedBlasts.json";

OfflineMix Render(const OfflineMixDesc& desc) {
  std::string error;
  std::optional<OfflineMix> mix = RenderOffline(desc, error);
  if (!mix) ADD_FAILURE() << error;
  return mix.value_or(OfflineMix{});
}

// Level 1 as its proof plays it, through the win: about as loud as games play, its peaks under -1 dB true peak;
// the music alone (the level with no stroke) well under the action and still heard.
TEST(OfflineMix, LevelOnePlaysAtGameLoudnessWithTheMusicUnderTheAction) {
  const OfflineMix level = Render({.scene = "1", .inputScript = Proof, .frames = 900});
  const OfflineMix music = Render({.scene = "1", .frames = 900});
  EXPECT_NEAR(level.reading.integratedLufs, -16.0f, 2.0f);
  EXPECT_LE(level.reading.truePeakDb, -1.0f);
  EXPECT_GE(level.reading.truePeakDb, -6.0f);
  EXPECT_LT(music.reading.integratedLufs, level.reading.integratedLufs - 4.0f);
  EXPECT_GT(music.reading.integratedLufs, -26.0f);
  EXPECT_NEAR(level.reading.seconds, 15.0, 0.01);
}

// Ten barrels landing at once, then a chain: every sound-effect voice at once, held under the ceiling.
TEST(OfflineMix, StackedBlastsStayUnderTheCeiling) {
  const OfflineMix stack = Render({.scene = Stacked, .frames = 300});
  EXPECT_LE(stack.reading.truePeakDb, -1.0f);
  EXPECT_GE(stack.reading.truePeakDb, -6.0f);
  EXPECT_GE(stack.reading.momentaryMaxLufs, -14.0f);
}

std::string EventsOf(const std::function<void()>& run, const fs::path& file) {
  std::string error;
  EXPECT_TRUE(platform::EventStream::Open(file, error)) << error;
  run();
  platform::EventStream::Close();
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What is heard never reaches the game: the same scene, seed and input give the same samples, and the same event
// stream with the mix rendered as headless with the silent device.
TEST(OfflineMix, TheMixIsTheSameEveryRunAndLeavesTheGameAsItWas) {
  const fs::path folder = fs::temp_directory_path() / ("pathblast-mix-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const OfflineMixDesc desc{.scene = Stacked, .frames = 240};
  OfflineMix first;
  const std::string heard = EventsOf([&] { first = Render(desc); }, folder / "heard.jsonl");
  const std::string silent = EventsOf(
      [&] {
        app::HeadlessWorld world(desc.seed);
        std::string error;
        world.Engine().Scenes().LoadBuildList("build.json");
        ASSERT_TRUE(app::FirstScene::Load(world.Engine().Scenes(), desc.scene, error)) << error;
        world.Frames(desc.frames);
      },
      folder / "silent.jsonl");
  EXPECT_EQ(Render(desc).mix.samples, first.mix.samples);
  EXPECT_GT(heard.size(), 1000u);
  EXPECT_EQ(heard, silent);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace loudness
