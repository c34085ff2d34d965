#pragma once
// A fresh world with a recording device, and the screen restored to the headless phone afterwards.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISound.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"
#include "RecordingRenderDevice.h"

namespace ui_tests {

class UITest : public ::testing::Test {
 protected:
  void TearDown() override {
    platform::Screen::SetSize(1080, 1920);
    platform::Screen::safeArea = {0.0f, 0.0f, 1080.0f, 1920.0f};
    platform::UISound::play = nullptr;
    platform::Input::State() = {};
  }

  // One root canvas holding `children` (JSON text of object nodes); `canvasFields` are the canvas's own.
  bool LoadCanvas(const std::string& children, const std::string& canvasFields = "") {
    const std::string scene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas")" +
                              (canvasFields.empty() ? "" : ", " + canvasFields) + R"(}], "children": [)" + children +
                              "]}]}";
    const bool loaded = world.Load(nlohmann::json::parse(scene), "ui-" + std::to_string(++myLoads) + ".json");
    if (!loaded) {
      for (const auto& line : world.Log().Lines()) ADD_FAILURE() << line.text;
    }
    return loaded;
  }

  template <class T>
  T& Get(const std::string& path) {
    return world.Get<T>(path);
  }

  void Draw(const std::string& canvasPath = "Canvas") {
    device.Clear();
    Get<platform::Canvas>(canvasPath).DrawScreen(device);
  }

  testing_support::TestWorld world;
  RecordingRenderDevice device;

 private:
  int myLoads = 0;  // a scene file per load: loading the loaded file again is refused
};

}  // namespace ui_tests
