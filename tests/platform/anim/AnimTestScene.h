#pragma once
// A five-bone chain (Hero/Pelvis/Spine/Chest/Neck/Head) with test clips in a temporary assets folder, stepped
// by the frame loop with the animation pass added.
#include <gtest/gtest.h>

#include <fstream>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "support/TestWorld.h"

namespace anim_tests {

// Breathe: linear, loops, sways the spine. Ease: smooth, turns the pelvis. Cheer: a held pose of chest and head.
// Flinch: half a second, does not loop.
inline constexpr const char* kTestClips = R"({"clips": [
  {"name": "Breathe", "length": 2, "loop": true, "interpolation": "linear", "tracks": [
    {"bone": "Pelvis/Spine", "keys": [
      {"time": 0, "rotation": [0, 0, 0]},
      {"time": 1, "rotation": [0, 40, 0], "position": [0, 0.2, 0]},
      {"time": 2, "rotation": [0, 0, 0]}]}]},
  {"name": "Ease", "length": 1, "interpolation": "smooth", "tracks": [
    {"bone": "Pelvis", "keys": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 1, "rotation": [0, 0, 80]}]}]},
  {"name": "Cheer", "length": 1, "loop": true, "tracks": [
    {"bone": "Pelvis/Spine/Chest", "keys": [{"time": 0, "rotation": [10, 0, 0]}]},
    {"bone": "Pelvis/Spine/Chest/Neck/Head", "keys": [{"time": 0, "rotation": [0, 30, 0]}]}]},
  {"name": "Flinch", "length": 0.5, "tracks": [
    {"bone": "Pelvis/Spine/Chest", "keys": [
      {"time": 0, "rotation": [0, 0, 0]}, {"time": 0.5, "rotation": [20, 0, 0]}]}]}
]})";

// An animator over the test clips: Idle, Happy and a flinch that returns to Idle; any state takes the triggers.
inline constexpr const char* kTestAnimator = R"([{"type": "Animator", "clips": "Test", "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "Breathe"},
    {"name": "Happy", "clip": "Cheer"},
    {"name": "Take Damage", "clip": "Flinch", "loop": false, "transitions": [{"exitTime": true, "duration": 0.1}]}],
  "anyStateTransitions": [
    {"trigger": "Happy", "to": "Happy", "duration": 0.25},
    {"trigger": "Take Damage", "to": "Take Damage", "duration": 0.1}]},
  {"type": "LookAtProbe"}])";

class AnimScene : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Assets::SetRoot(world.TempDir());
    platform::ClipLibrary::Clear();
    std::filesystem::create_directories(world.TempDir() / "animations");
    WriteClips("Test", kTestClips);
  }
  void TearDown() override {
    platform::Assets::SetRoot(PATHBLAST_ASSETS_DIR);
    platform::ClipLibrary::Clear();
  }

  void WriteClips(const std::string& name, const std::string& text) {
    std::ofstream(world.TempDir() / "animations" / (name + ".json")) << text;
  }

  // The chain under "Hero", whose components are given as JSON text.
  static nlohmann::json Rig(const std::string& components) {
    return nlohmann::json::parse(R"({"objects": [{"name": "Hero", "components": )" + components + R"(,
      "children": [{"name": "Pelvis", "position": [0, 1, 0], "children": [
        {"name": "Spine", "position": [0, 0.1, 0], "children": [
          {"name": "Chest", "position": [0, 0.2, 0], "children": [
            {"name": "Neck", "position": [0, 0.3, 0], "children": [
              {"name": "Head", "position": [0, 0.1, 0]}]}]}]}]}]}]})");
  }

  platform::Transform& Bone(const std::string& path) { return world.Find("Hero/" + path)->GetTransform(); }

  testing_support::TestWorld world;
  platform::AnimationSystem& system = world.Run({.only = {app::StandardSystem::Animation}}).Animation();
};

// Degrees between two rotations, or between two directions; atan2 keeps small angles exact where acos does not.
inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
  const glm::quat d = a * glm::inverse(b);
  return glm::degrees(2.0f * std::atan2(glm::length(glm::vec3(d.x, d.y, d.z)), std::fabs(d.w)));
}
inline float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
  return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}
inline glm::quat Euler(float x, float y, float z) { return platform::Transform::EulerToQuat({x, y, z}); }

}  // namespace anim_tests
