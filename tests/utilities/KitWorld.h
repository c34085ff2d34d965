#pragma once
// A fresh world for the kit's widgets: scripted pointer input read by the event system in the same frame, physics
// for rays into the scene and silent audio; the screen and the input state restored afterwards.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/EventSystem.h"
#include "support/TestWorld.h"

namespace kit_tests {

class KitWorld : public ::testing::Test {
 protected:
  using Kind = platform::ScriptedInputSource::ScriptEvent::Kind;

  void SetUp() override {
    for (platform::EngineSystem* system : Systems()) world.Engine().AddSystem(system);
  }
  void TearDown() override {
    for (platform::EngineSystem* system : Systems()) world.Engine().RemoveSystem(system);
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

  testing_support::TestWorld world;
  platform::ScriptedInputSource script;
  platform::EventSystem events;
  platform::PhysicsSystem physics{world.TempDir() / "physics.json"};
  platform::AudioSystem audio{std::make_unique<platform::NullAudioDevice>()};

 private:
  // The script first, so the event system reads what it filled this frame.
  std::array<platform::EngineSystem*, 4> Systems() { return {&script, &events, &physics, &audio}; }

  int myLoads = 0;
};

}  // namespace kit_tests
