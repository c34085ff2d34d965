#pragma once
// A fresh world for the kit's widgets: scripted pointer input read by the event system in the same frame, physics
// for rays into the scene and silent audio; the screen and the input state restored afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "support/TestWorld.h"

namespace kit_tests {

class KitWorld : public ::testing::Test {
 protected:
  using Kind = platform::ScriptedInputSource::ScriptEvent::Kind;

  KitWorld() {
    world.Run({.only = {app::StandardSystem::Input, app::StandardSystem::Events, app::StandardSystem::Audio,
                        app::StandardSystem::Physics},
               .input = &script,
               .physicsSettings = world.TempDir() / "physics.json"});
  }

  void TearDown() override {
    platform::Screen::SetSize(1080, 1920);
    platform::Input::State() = {};
  }

  bool Load(const nlohmann::json& scene) {
    const bool loaded = world.Load(scene, "kit-" + std::to_string(++myLoads) + ".json");
    if (!loaded) {
      for (const auto& line : world.Log().Lines()) ADD_FAILURE() << line.text;
    }
    return loaded;
  }
  // One frame whose pointer event is at a screen point.
  void Pointer(Kind kind, glm::vec2 at) {
    script.Add({platform::Time::frameCount + 1, kind, at, ""});
    world.Frames(1);
  }
  template <class T>
  T& Get(const std::string& path) {
    return world.Get<T>(path);
  }

  platform::ScriptedInputSource script;
  testing_support::TestWorld world;

 private:
  int myLoads = 0;
};

}  // namespace kit_tests
