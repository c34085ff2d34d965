// The screen tools: panels fitted to the safe area as the screen changes, the recording hand on a tap of left Alt,
// and the designer's fog switch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessGame.h"
#include "flow/VideoHandController.h"
#include "platform/core/DeveloperMode.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;
using platform::Screen;

// Runs only the input system, fed from a script that a test can fill through Play. The screen size
// and safe area are static and outlive a test, so TearDown puts both back for the tests that
// follow.
class ScreenToolsTest : public ::testing::Test {
 protected:
  ScreenToolsTest() { world.Run({.only = {app::StandardSystem::Input}, .input = &script}); }
  void TearDown() override {
    Screen::SetSize(1080, 1920);
    Screen::safeArea = {0.0f, 0.0f, 1080.0f, 1920.0f};
  }
  // Takes the inside of the events array, without its brackets. A script that is refused fails
  // with the reason it gave, but ASSERT leaves only this helper and not the calling test.
  void Play(const std::string& events) {
    std::string error;
    ASSERT_TRUE(script.LoadJson(json::parse(R"({"events": [)" + events + "]}"), "s.json", error)) << error;
  }

  // Declared before world, which is given its address. Members are destroyed in reverse order, so
  // the script outlives the world that reads it.
  platform::ScriptedInputSource script;
  testing_support::TestWorld world;
};

TEST_F(ScreenToolsTest, PanelsFitTheSafeAreaAndRefitWhenItOrTheScreenChanges) {
  Screen::SetSize(1080, 2340);
  Screen::safeArea = {0.0f, 80.0f, 1080.0f, 2220.0f};
  const json panel = {{"components", {{{"type", "RectTransform"}}}}};
  json a = panel, b = panel, untouched = panel;
  a["name"] = "A";
  b["name"] = "B";
  untouched["name"] = "Untouched";
  ASSERT_TRUE(world.Load({{"objects",
                           {{{"name", "Canvas"},
                             {"components",
                              {{{"type", "Canvas"}},
                               {{"type", "SafeAreaManager"},
                                {"canvas", "Canvas"},
                                {"safeAreaTransforms", {"Canvas/A", "Canvas/B"}}}}},
                             {"children", {a, b, untouched}}}}}}));
  struct Step {
    const char* what;
    std::function<void()> change;
    glm::vec2 min, max;
  };
  // The anchors are the safe area's edges as shares of the screen. In the first step 80 ÷ 2340
  // gives 0.0342 and (80 + 2220) ÷ 2340 gives 0.9829. Later the area leaves 40 pixels free at each
  // side: 40 ÷ 1080 is 0.0370, and 40 ÷ 2340 after the turn is 0.0171. The last area spans -50 to
  // 1950 across and 100 to 2100 upward, which is cut to 0 to 1 and 0.0521 to 1. Each step starts
  // from the screen the one before left, so their order matters.
  const Step steps[] = {
      {"a notch and a rounded bottom", [] {}, {0.0f, 0.0342f}, {1.0f, 0.9829f}},
      {"the safe area moves", [] { Screen::safeArea = {40.0f, 0.0f, 1000.0f, 2340.0f}; }, {0.0370f, 0.0f},
       {0.9630f, 1.0f}},
      {"the window turns and keeps its insets", [] { Screen::SetSize(2340, 1080); }, {0.0171f, 0.0f}, {0.9829f, 1.0f}},
      {"a screen of no size leaves the anchors", [] { Screen::SetSize(0, 0); }, {0.0171f, 0.0f}, {0.9829f, 1.0f}},
      {"the window comes back with its insets", [] { Screen::SetSize(1080, 1920); }, {0.0370f, 0.0f}, {0.9630f, 1.0f}},
      {"an area beyond the screen is cut at its edge", [] { Screen::safeArea = {-50.0f, 100.0f, 2000.0f, 2000.0f}; },
       {0.0f, 0.0521f}, {1.0f, 1.0f}},
  };
  for (const Step& step : steps) {
    step.change();
    world.Frames(1);
    for (const char* path : {"Canvas/A", "Canvas/B"}) {
      const platform::RectTransform& rect = world.Get<platform::RectTransform>(path);
      EXPECT_NEAR(rect.anchorMin.x, step.min.x, 1e-4f) << step.what << " " << path;
      EXPECT_NEAR(rect.anchorMin.y, step.min.y, 1e-4f) << step.what << " " << path;
      EXPECT_NEAR(rect.anchorMax.x, step.max.x, 1e-4f) << step.what << " " << path;
      EXPECT_NEAR(rect.anchorMax.y, step.max.y, 1e-4f) << step.what << " " << path;
    }
    // This panel is a sibling of the fitted ones but is not listed in safeAreaTransforms, so its
    // anchors must keep their centred values through every step.
    const platform::RectTransform& untouchedRect = world.Get<platform::RectTransform>("Canvas/Untouched");
    EXPECT_EQ(untouchedRect.anchorMin, glm::vec2(0.5f)) << step.what;
    EXPECT_EQ(untouchedRect.anchorMax, glm::vec2(0.5f)) << step.what;
  }
}

// Over the screen the canvas has no camera and its world units are pixels; in front of a camera the hand is put
// at the canvas's plane. Either way it stands under the pointer.
TEST_F(ScreenToolsTest, ALeftAltTapShowsTheHandUnderThePointerAndTheNextHidesItWhileAltEnterSwitchesNothing) {
  const struct {
    const char* what;
    json canvas;
  } cases[] = {
      {"over the screen", {{"type", "Canvas"}}},
      {"in front of a camera",
       {{"type", "Canvas"}, {"renderMode", "ScreenCamera"}, {"worldCamera", "Camera"}, {"planeDistance", 5}}},
  };
  int loads = 0;
  for (const auto& c : cases) {
    // The hand starts hidden, so the first tap has to show it and the next plain one to hide it.
    const json hand = {{"name", "Hand"},
                       {"components", {{{"type", "RectTransform"}}, {{"type", "UIElement"}, {"startVisible", false}}}}};
    ASSERT_TRUE(world.Load({{"objects",
                             {{{"name", "Camera"}, {"position", {0, 1, -10}}, {"components", {{{"type", "Camera"}}}}},
                              {{"name", "Canvas"},
                               {"components",
                                {c.canvas,
                                 {{"type", "VideoHandController"}, {"canvas", "Canvas"}, {"hand", "Canvas/Hand"}}}},
                               {"children", {hand}}}}}},
                           "hand" + std::to_string(++loads) + ".json"))
        << c.what;
    // The frame counter runs on from one case to the next, so the script's events are placed
    // relative to the current frame. Fixed numbers would already have passed when the second case
    // loads.
    const int at = platform::Time::frameCount;
    auto frame = [at](int n) { return std::to_string(at + n); };
    // The checks below fall on offsets 3, 5, 8, 11 and 13: a frame after each press of Alt, and on
    // the frame of the later pointer moves. At 7 Alt and Return go down together, which must not
    // count as a tap. The move at 13 comes while the hand is hidden and must leave it at 500, 600.
    // An event that is moved needs its Frames call moved too.
    Play(R"({"frame": )" + frame(1) + R"(, "pointer": "move", "x": 300, "y": 400},
            {"frame": )" + frame(2) + R"(, "key": "left alt"},
            {"frame": )" + frame(5) + R"(, "pointer": "move", "x": 500, "y": 600},
            {"frame": )" + frame(7) + R"(, "key": "left alt"}, {"frame": )" + frame(7) + R"(, "key": "return"},
            {"frame": )" + frame(10) + R"(, "key": "left alt"},
            {"frame": )" + frame(13) + R"(, "pointer": "move", "x": 900, "y": 100})");
    const VideoHandController& controller = world.Get<VideoHandController>("Canvas");
    platform::RectTransform& handRect = world.Get<platform::RectTransform>("Canvas/Hand");
    platform::UIElement& handUIE = world.Get<platform::UIElement>("Canvas/Hand");
    // Compares in screen pixels by taking the hand's pivot back to the screen, so the same check
    // serves both kinds of canvas although their world units differ. Half a pixel is allowed for
    // rounding.
    auto under = [&](glm::vec2 pointer, const std::string& when) {
      const glm::vec2 screen = handRect.PivotScreenPosition();
      EXPECT_NEAR(screen.x, pointer.x, 0.5f) << c.what << ": " << when;
      EXPECT_NEAR(screen.y, pointer.y, 0.5f) << c.what << ": " << when;
    };
    world.Frames(3);  // a tap is let go on the frame after it
    EXPECT_TRUE(controller.handVisible) << c.what;
    EXPECT_TRUE(handUIE.IsVisible()) << c.what;
    under({300, 400}, "shown");
    world.Frames(2);
    under({500, 600}, "following");
    world.Frames(3);
    EXPECT_TRUE(controller.handVisible) << c.what << ": Alt+Enter switched the hand";
    world.Frames(3);
    EXPECT_FALSE(controller.handVisible) << c.what;
    EXPECT_FALSE(handUIE.IsVisible()) << c.what;
    world.Frames(2);
    under({500, 600}, "hidden, it stays where it was");
  }
}

TEST(ScreenTools, TheLevelTestPanelSwitchesTheLevelsFog) {
  // Set before the boot so that the level comes up in developer mode. The flag is static, so it is
  // switched off again at the end.
  platform::DeveloperMode::enabled = true;
  game_tests::HeadlessGame game;
  ASSERT_TRUE(game.Boot(1));
  game.Seconds(0.5f);
  // The same object is read after each click, so the buttons have to act on the settings already
  // in use.
  platform::RenderSettings* settings = platform::RenderSettings::Current();
  ASSERT_NE(settings, nullptr);
  // Fog has to be on at the start, or the click on FogOff would prove nothing.
  ASSERT_TRUE(settings->fog);
  game.Click("Canvas/SafeArea/LevelTestButton");
  game.Click("Canvas/LevelTest/Panel/FogOff");
  EXPECT_FALSE(settings->fog);
  game.Click("Canvas/LevelTest/Panel/FogOn");
  EXPECT_TRUE(settings->fog);
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
  platform::DeveloperMode::enabled = false;
}

}  // namespace
