#include <gtest/gtest.h>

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
  world.Engine().AddSystem(&script);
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
  world.Engine().RemoveSystem(&script);
  EXPECT_EQ(seen, (std::vector<std::string>{"1:0", "2:down held 100", "3:held e 150", "4:held 150", "5:up 160",
                                            "6:160"}));
}

TEST(ScriptedInput, MalformedScriptsAreRefusedWithFileAndPointer) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"events": [{"frame": -1, "key": "e"}]})", "s.json: /events/0: expected an event object"},
      {R"({"events": [{"frame": 1, "pointer": "press", "x": 1, "y": 1}]})", "s.json: /events/0/pointer: expected"},
      {R"({"events": [{"frame": 1, "pointer": "down", "x": "left"}]})", "s.json: /events/0: expected numbers"},
      {R"({"events": [{"frame": 1, "wave": true}]})", "s.json: /events/0: expected a \"pointer\""},
      {R"({"events": 4})", "s.json: /events: expected an array"},
  };
  for (const auto& [text, message] : cases) {
    ScriptedInputSource script;
    std::string error;
    EXPECT_FALSE(script.LoadJson(nlohmann::json::parse(text), "s.json", error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}
