/*
 * Checks which hover notices scene objects get as the pointer moves, in the mode that tracks
 * several objects and in the one that tracks the nearest. HoverProbe components append each enter
 * and exit to one shared journal. A test opens the scene in one mode, hovers over world points
 * through the main camera and reads the journal with Notices, which also empties it. Each
 * comparison therefore covers just what happened since the last read.
 */
#include "utilities/TeskPointerEventSystem3D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitWorld.h"
#include "platform/core/Engine.h"
#include "utilities/ITeskPointerEnter.h"
#include "utilities/ITeskPointerExit.h"

namespace kit_tests {

// Writes the hover notices its object receives into one journal.
class HoverProbe : public platform::Component,
                   public TeskUtilities::ITeskPointerEnter,
                   public TeskUtilities::ITeskPointerExit {
  PLATFORM_TYPE(HoverProbe)
 public:
  // A function-level static, because the scene loader creates the probes and a test holds no
  // pointer to them. It outlives each scene and must be cleared between tests.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  void OnTeskPointerEnter() override { Journal().push_back("enter " + GetObject().Name()); }
  void OnTeskPointerExit() override { Journal().push_back("exit " + GetObject().Name()); }
};
PLATFORM_REGISTER(HoverProbe)

namespace {

using TeskUtilities::TeskPointerEventSystem3D;
using Journal = std::vector<std::string>;

// A, B and C stand one behind the other on the camera's central ray; Side stands off it. B is a body whose
// collider is a child; Mute takes the hover but has no receiver.
nlohmann::json Scene(bool multiple) {
  const auto box = [](const std::string& name, glm::vec3 at, bool probe) {
    nlohmann::json node = {{"name", name}, {"position", {at.x, at.y, at.z}},
                           {"components", {{{"type", "BoxCollider"}}}}};
    if (probe) node["components"].push_back({{"type", "HoverProbe"}});
    return node;
  };
  // The probe sits on the body and the collider on its child Shape, so "enter B" arrives only if a
  // hit on the child is credited to the body.
  nlohmann::json body = {{"name", "B"}, {"position", {0, 0, 2}},
                         {"components", {{{"type", "RigidBody"}, {"isKinematic", true}}, {{"type", "HoverProbe"}}}},
                         {"children", {{{"name", "Shape"}, {"components", {{{"type", "BoxCollider"}}}}}}}};
  return {{"objects",
           {{{"name", "Camera"}, {"tag", "MainCamera"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}}}}},
            box("A", {0, 0, 0}, true), body, box("C", {0, 0, 4}, true), box("Side", {3, 0, 0}, true),
            box("Mute", {-3, 0, 0}, false),
            {{"name", "Pointer3D"},
             {"components", {{{"type", "TeskPointerEventSystem3D"}, {"detectMultipleObjects", multiple}}}}}}}};
}

class PointerEvents3DTest : public KitWorld {
 protected:
  void Open(bool multiple) {
    ASSERT_TRUE(Load(Scene(multiple)));
    // Cleared after loading, so that a notice from the load or from a scene opened earlier in the
    // same test is not counted.
    HoverProbe::Journal().clear();
  }
  // The pointer over a world point, seen through the main camera.
  void HoverAt(glm::vec3 world) {
    // Projecting the world point gives the screen position whose ray passes through it, so tests
    // need no pixel numbers.
    const glm::vec3 screen = platform::Camera::Main()->WorldToScreenPoint(world);
    Pointer(Kind::PointerMove, {screen.x, screen.y});
  }
  Journal Notices() { return std::exchange(HoverProbe::Journal(), {}); }
  void TearDown() override {
    HoverProbe::Journal().clear();
    KitWorld::TearDown();
  }
};

TEST_F(PointerEvents3DTest, SeveralModeTracksObjectsOnTheRayUpToItsLimit) {
  Open(true);
  // From the camera at z -10 the ray meets A at z 0, B at 2 and C at 4, in that order.
  HoverAt({0, 0, 0});
  EXPECT_EQ(Notices(), (Journal{"enter A", "enter B"})) << "C, third on the ray, is beyond the limit of 2";
  HoverAt({0, 0.1f, 0});
  EXPECT_EQ(Notices(), Journal{}) << "an object is entered once while it stays on the ray";
  HoverAt({-3, 0, 0});
  EXPECT_EQ(Notices(), (Journal{"exit A", "exit B"}));
  // An object without a receiver still takes a place among the tracked ones, though the journal
  // shows nothing for it.
  EXPECT_EQ(Get<TeskPointerEventSystem3D>("Pointer3D").curHoveredObjects.size(), 1u) << "Mute is tracked";
  HoverAt({0, 5, 0});
  EXPECT_EQ(Notices(), Journal{});
  EXPECT_TRUE(Get<TeskPointerEventSystem3D>("Pointer3D").curHoveredObjects.empty());
}

TEST_F(PointerEvents3DTest, NearestModeExitsTheOldObjectBeforeEnteringTheNew) {
  Open(false);
  HoverAt({0, 0, 0});
  HoverAt({0, 0.1f, 0});
  EXPECT_EQ(Notices(), Journal{"enter A"});
  HoverAt({3, 0, 0});
  EXPECT_EQ(Notices(), (Journal{"exit A", "enter Side"}));
  HoverAt({0, 5, 0});
  EXPECT_EQ(Notices(), Journal{"exit Side"});
}

TEST_F(PointerEvents3DTest, ADestroyedObjectIsToldNothing) {
  for (const bool multiple : {true, false}) {
    SCOPED_TRACE(multiple ? "several" : "nearest");
    Open(multiple);
    HoverAt({0, 0, 0});
    // Several mode also enters B here, so only the first notice is compared.
    ASSERT_EQ(Notices().front(), "enter A");
    platform::Destroy(world.Find("A"));
    // Lets the destruction take effect and the hover system run once without A; the read that
    // follows throws away whatever that frame reported.
    world.Frames(1);
    Notices();
    HoverAt({0, 5, 0});
    // Other objects behind A may have been entered meanwhile and may now be told to exit; only A
    // must stay unmentioned.
    for (const std::string& notice : Notices()) EXPECT_NE(notice, "exit A");
  }
}

}  // namespace
}  // namespace kit_tests
