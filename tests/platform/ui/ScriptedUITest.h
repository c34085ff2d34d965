#pragma once
// A UI test whose pointer and text come from a script, read by the event system in the same frame.
#include <string>

#include "UITest.h"
#include "platform/input/ScriptedInputSource.h"

namespace ui_tests {

class ScriptedUITest : public UITest {
 protected:
  void Play(const std::string& scriptEvents) {
    std::string error;
    ASSERT_TRUE(script.LoadJson(nlohmann::json::parse(R"({"events": [)" + scriptEvents + "]}"), "s.json", error))
        << error;
  }

  // The script first, so the event system reads what it filled this frame.
  platform::ScriptedInputSource script;
  platform::EventSystem& events =
      world.Run({.only = {app::StandardSystem::Input, app::StandardSystem::Events}, .input = &script}).Events();
};

}  // namespace ui_tests
