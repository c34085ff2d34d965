#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "support/TestWorld.h"

using namespace platform;

TEST(ScriptedInput, EventsArriveInTheFrameTheyName) {
  testing_support::TestWorld world;
  ScriptedInputSource script;
  std::string error;
  ASSERT_TRUE(script.LoadJson(nlohmann::json::parse(R"({"events": [
      {"frame": 2, "pointer": "down", "x": 100, "y": 200}, {"frame": 3, "pointer": "move", "x": 150, "y": 250},
      {"frame": 3, "key": "e"}, {"frame": 5, "pointer": "up", "x": 160, "y": 260}]})"),
                              "stroke.json", error))
      << error;
  world.Run({.only = {app::StandardSystem::Input}, .input = &script});
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 6; ++frame) {
    world.Frames(1);
    std::string line = std::to_string(frame) + ":";
    if (Input::GetPointerDown()) line += "down ";
    if (Input::GetPointerHeld()) line += "held ";
    if (Input::GetPointerUp()) line += "up ";
    if (Input::GetKeyDown("e")) line += "e ";
    line += std::to_string(int(Input::PointerPosition().x));
    seen.push_back(line);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"1:0", "2:down held 100", "3:held e 150", "4:held 150", "5:up 160",
                                            "6:160"}));
}

// A script counted from a level's first frame, played in a level loaded later: every event moves by the offset
// (one moved to frame 0 plays in the first frame), and one the offset would move before frame 0 is refused.
TEST(ScriptedInput, AFrameOffsetMovesEveryEvent) {
  const auto script = nlohmann::json::parse(R"({"events": [{"frame": 2, "key": "a"}, {"frame": 4, "key": "b"}]})");
  const std::pair<int, std::string> cases[] = {{0, "2:a 4:b "}, {3, "5:a 7:b "}, {-2, "1:a 2:b "}};
  for (const auto& [offset, expected] : cases) {
    testing_support::TestWorld world;
    ScriptedInputSource source;
    std::string error;
    ASSERT_TRUE(source.LoadJson(script, "s.json", error, offset)) << error;
    world.Run({.only = {app::StandardSystem::Input}, .input = &source});
    std::string seen;
    for (int frame = 1; frame <= 8; ++frame) {
      world.Frames(1);
      for (const char* key : {"a", "b"}) {
        if (Input::GetKeyDown(key)) seen += std::to_string(frame) + ":" + key + " ";
      }
    }
    EXPECT_EQ(seen, expected) << "offset " << offset;
  }
  ScriptedInputSource source;
  std::string error;
  EXPECT_FALSE(source.LoadJson(script, "s.json", error, -3));
  EXPECT_NE(error.find("s.json: /events/0: expected an event object with a \"frame\" from 3 to 2147483647"),
            std::string::npos)
      << error;
}

TEST(ScriptedInput, MalformedScriptsAreRefusedWithFileAndPointer) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"events": [{"frame": -1, "key": "e"}]})", "s.json: /events/0: expected an event object"},
      {R"({"events": [{"frame": 1, "pointer": "press", "x": 1, "y": 1}]})", "s.json: /events/0/pointer: expected"},
      {R"({"events": [{"frame": 1, "pointer": "down", "x": "left"}]})", "s.json: /events/0: expected numbers"},
      {R"({"events": [{"frame": 1, "wave": true}]})", "s.json: /events/0: expected a \"pointer\""},
      {R"({"events": 4})", "s.json: /events: expected an array"},
      {R"({"events": [{"frame": 4294967296, "key": "e"}]})", "s.json: /events/0: expected an event object with a \"frame\" from 0 to 2147483647"},
      {R"({"events": [{"frame": 1e10, "key": "e"}]})", "s.json: /events/0: expected an event object"},
      {R"({"events": [{"frame": 1, "pointer": "down", "x": 1e39, "y": 0}]})", "s.json: /events/0: expected numbers \"x\" and \"y\" from -100000 to 100000"},
  };
  for (const auto& [text, message] : cases) {
    ScriptedInputSource script;
    std::string error;
    EXPECT_FALSE(script.LoadJson(nlohmann::json::parse(text), "s.json", error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

// The file itself may be anything a user names: each is refused with its name, none blocks.
TEST(ScriptedInput, FilesThatAreNoScriptAreRefusedNamingThem) {
  const std::filesystem::path dir = testing_support::MakeTempDir("pathblast-script");
  ::mkfifo((dir / "pipe.json").c_str(), 0600);
  std::ofstream(dir / "deep.json") << std::string(55000, '[') + std::string(55000, ']');
  std::ofstream(dir / "huge.json") << R"({"events": [{"frame": 1, "pointer": "down", "x": 1e309, "y": 0}]})";
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {dir, ": a folder, not a file"},
      {dir / "pipe.json", "pipe.json: not a regular file"},
      {"/dev/zero", "/dev/zero: not a regular file"},
      {dir / "deep.json", "deep.json: nested too deeply"},
      {dir / "huge.json", "huge.json: malformed JSON: number overflow"},
      {dir / "absent.json", "absent.json: not found"},
  };
  for (const auto& [file, message] : cases) {
    ScriptedInputSource script;
    std::string error;
    EXPECT_FALSE(script.LoadFile(file, error)) << file;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
  std::filesystem::remove_all(dir);
}
