#pragma once
// A UI test whose pointer and text come from a script, read by the event system in the same frame.
#include <string>

#include "UITest.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/ui/EventSystem.h"

namespace ui_tests {

class ScriptedUITest : public UITest {
 protected:
  void TearDown() override {
    world.Engine().RemoveSystem(&events);
    world.Engine().RemoveSystem(&script);
    UITest::TearDown();
  }
  // The script first, so the event system reads what it filled this frame.
  void Play(const std::string& scriptEvents) {
    std::string error;
    ASSERT_TRUE(script.LoadJson(nlohmann::json::parse(R"({"events": [)" + scriptEvents + "]}"), "s.json", error))
        << error;
    world.Engine().AddSystem(&script);
    world.Engine().AddSystem(&events);
  }

  platform::ScriptedInputSource script;
  platform::EventSystem events;
};

}  // namespace ui_tests
