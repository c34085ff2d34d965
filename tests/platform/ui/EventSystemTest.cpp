/*
 * Drives the event system with scripted pointer input and checks which button or scene object
 * receives a press. The tests build a scene as JSON text, load it, queue input with Play and then
 * step the world, so that an event marked frame 4 has been handled once four frames have run. A
 * button's click is observed in two ways: its bound operation leaves an entry in a journal shared
 * between tests, and callbacks added to OnClick raise local counters. Hit queries such as
 * RaycastAll need no frame to run first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ScriptedUITest.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIElement.h"
#include "support/Recorder.h"

using namespace platform;
using ui_tests::ScriptedUITest;

namespace ui_tests {

// A scene object that wants to know when it is pressed.
class PressCounter : public Component, public PointerDownHandler {
  PLATFORM_TYPE(PressCounter)
 public:
  static void Describe(TypeBuilder<PressCounter>&) {}
  void OnPointerDown(const PointerEventData& event) override {
    // The count shows a repeated call that the position alone would hide, since a second press at
    // the same point leaves lastPosition unchanged.
    ++presses;
    lastPosition = event.position;
  }
  int presses = 0;
  glm::vec2 lastPosition{0.0f};
};

// Scenes here create this component by its type name in JSON, so it has to be registered before
// one is loaded.
PLATFORM_REGISTER(PressCounter)

}  // namespace ui_tests

namespace {

class PointerEvents : public ScriptedUITest {
 protected:
  // The journal outlives a single test, so clicks left by an earlier one would be counted by
  // Clicks() if it were not emptied here.
  void SetUp() override { core_tests::Journal().clear(); }
  // Builds the JSON node of a button whose click calls Die on the GameManager object. `rect` holds
  // RectTransform fields without a leading comma, while `extra` is appended after the last
  // component and so must begin with one.
  static std::string ButtonNode(const std::string& name, const std::string& rect, const std::string& extra = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", )" + rect +
           R"(}, {"type": "Image"}, {"type": "Button", "onClick": [{"target": "GameManager", "method": "Die"}]})" +
           extra + "]}";
  }
  // Counts calls of the bound operation across every button in the scene, since they share one
  // target and method; a test that must tell buttons apart adds its own OnClick callback.
  int Clicks() const {
    const auto& journal = core_tests::Journal();
    return static_cast<int>(std::count(journal.begin(), journal.end(), "GameManager.Die"));
  }
};

// The canvas beside a game manager that answers the buttons, and a scene object to press; `firstCanvas`
// (an object node and a comma) is enabled before the canvas.
std::string GameScene(const std::string& canvasChildren, const std::string& firstCanvas = "") {
  // The GameManager's name must match the target that ButtonNode writes, and its Recorder is what
  // puts "GameManager.Die" into the journal.
  return R"({"objects": [{"name": "GameManager", "components": [{"type": "Recorder"}]},
                         {"name": "Crate", "components": [{"type": "PressCounter"}]}, )" +
         firstCanvas + R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" + canvasChildren +
         "]}]}";
}

// Centred on the 1080 × 1920 screen, this covers x from 440 to 640 and y from 910 to 1010, which
// the points used below rely on.
const char* kCentre = R"("sizeDelta": [200, 100])";

}  // namespace

TEST_F(PointerEvents, ClickOnAButtonCallsItsBoundOperation) {
  ASSERT_TRUE(world.Load(nlohmann::json::parse(GameScene(ButtonNode("Play", kCentre)))));
  // The first release lands at (600, 990), away from the press but still within the button, so it
  // counts as a click. The second press is dragged to (900, 300) and released outside.
  Play(R"({"frame": 2, "pointer": "down", "x": 540, "y": 960}, {"frame": 4, "pointer": "up", "x": 600, "y": 990},
          {"frame": 6, "pointer": "down", "x": 540, "y": 960}, {"frame": 7, "pointer": "move", "x": 900, "y": 300},
          {"frame": 8, "pointer": "up", "x": 900, "y": 300})");
  platform::Button& play = Get<platform::Button>("Canvas/Play");
  int fired = 0;
  play.OnClick.Add([&fired] { ++fired; });
  // Stops after frame 3, between the press and the release, to show that pressing alone does not
  // click.
  world.Frames(3);
  EXPECT_TRUE(play.IsPressed());
  EXPECT_EQ(Clicks(), 0);
  world.Frames(1);
  EXPECT_FALSE(play.IsPressed());
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(fired, 1);
  world.Frames(4);  // released off the button: no click
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(PointerEvents, HeldButtonIsDrawnSmaller) {
  ASSERT_TRUE(world.Load(nlohmann::json::parse(GameScene(ButtonNode("Play", kCentre)))));
  Play(R"({"frame": 2, "pointer": "down", "x": 540, "y": 960})");
  world.Frames(12);
  Draw();
  ASSERT_EQ(device.quads.size(), 1u);
  // The held width is 184, and an unchanged centre of 540 shows that the button shrinks about its
  // middle rather than towards a corner.
  EXPECT_FLOAT_EQ(device.quads[0].rect.width, 200.0f * 0.92f);
  EXPECT_FLOAT_EQ(device.quads[0].rect.x + device.quads[0].rect.width * 0.5f, 540.0f);
}

TEST_F(PointerEvents, PointerOverScreenElements) {
  ASSERT_TRUE(world.Load(nlohmann::json::parse(GameScene(
      ButtonNode("Play", kCentre) + R"(, {"name": "Label", "components": [{"type": "RectTransform",
        "anchoredPosition": [0, 500]}, {"type": "Text", "text": "Level 1", "raycastTarget": false}]},
        {"name": "Popup", "components": [{"type": "RectTransform", "anchoredPosition": [0, -500]}, {"type": "Image"},
        {"type": "UIElement", "startVisible": false}]})"))));
  // An empty script adds no pointer events, so the positions written straight into Input::State()
  // below are what the queries see.
  Play("");
  struct Case {
    glm::vec2 point;
    bool over;
  };
  // The second and third points lie one pixel inside and one pixel outside the left edge at 440.
  // The label is centred at y 960 + 500 = 1460 and the popup at 960 - 500 = 460.
  const Case cases[] = {{{540, 960}, true}, {{441, 911}, true}, {{439, 960}, false},
                        {{540, 1460}, false} /* not a raycast target */, {{540, 460}, false} /* hidden */};
  for (const Case& c : cases) {
    Input::State().pointerPosition = c.point;
    EXPECT_EQ(events.IsPointerOverGameObject(), c.over) << c.point.x << ", " << c.point.y;
  }
  // Passing false skips the animation, so the popup can be hit at once without stepping a frame.
  Get<UIElement>("Canvas/Popup").Show(false);
  Input::State().pointerPosition = {540, 460};
  EXPECT_TRUE(events.IsPointerOverGameObject());
  Input::State().touches = {Touch{3, {540, 960}, TouchPhase::Began}};
  EXPECT_TRUE(events.IsPointerOverGameObject(3));
  // A touch is looked up by its id; an id with no current touch is over nothing, even though touch
  // 3 is on the button.
  EXPECT_FALSE(events.IsPointerOverGameObject(4));
}

TEST_F(PointerEvents, TopmostElementTakesThePress) {
  // The cover canvas sorts above the other although it was enabled first; inside a canvas, later siblings are on top.
  const std::string cover = R"({"name": "Cover", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
      {"name": "Shade", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"}]}]}, )";
  ASSERT_TRUE(world.Load(nlohmann::json::parse(
      GameScene(ButtonNode("Under", kCentre) + ", " + ButtonNode("Over", R"("sizeDelta": [200, 100], "anchoredPosition": [0, 80])"),
            cover))));
  std::vector<Graphic*> hits;
  // At y 1000 the point is inside all three: Shade and Under span 910 to 1010, and Over, raised by
  // 80, spans 990 to 1090.
  events.RaycastAll({540, 1000}, hits);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0]->GetObject().Name(), "Shade");
  EXPECT_EQ(hits[1]->GetObject().Name(), "Over");
  EXPECT_EQ(hits[2]->GetObject().Name(), "Under");

  // The shade has no handler, yet it covers the buttons: nothing is clicked through it.
  Play(R"({"frame": 2, "pointer": "down", "x": 540, "y": 1000}, {"frame": 3, "pointer": "up", "x": 540, "y": 1000},
          {"frame": 4, "pointer": "down", "x": 540, "y": 1030}, {"frame": 5, "pointer": "up", "x": 540, "y": 1030})");
  platform::Button& over = Get<platform::Button>("Canvas/Over");
  int overClicks = 0;
  over.OnClick.Add([&overClicks] { ++overClicks; });
  // Frames 2 and 3 press and release at y 1000 under the shade. The next pair uses y 1030, above
  // the top of both Shade and Under, which leaves Over alone to be hit.
  world.Frames(3);
  EXPECT_EQ(Clicks(), 0);
  world.Frames(2);
  EXPECT_EQ(overClicks, 1);
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(PointerEvents, ScenePressesGoThroughTheWorldPickerWhenNoScreenElementIsHit) {
  ASSERT_TRUE(world.Load(nlohmann::json::parse(GameScene(ButtonNode("Play", kCentre)))));
  std::vector<glm::vec2> asked;
  // Stands in for a real picker by answering with the crate for any point, and notes each point so
  // the test can tell when it was consulted.
  events.SetWorldPicker([this, &asked](glm::vec2 point) {
    asked.push_back(point);
    return world.Find("Crate");
  });
  Play(R"({"frame": 2, "pointer": "down", "x": 540, "y": 960}, {"frame": 3, "pointer": "up", "x": 540, "y": 960},
          {"frame": 4, "pointer": "down", "x": 100, "y": 200})");
  world.Frames(4);
  const auto& crate = Get<ui_tests::PressCounter>("Crate");
  // Exactly one query is expected: the press on the button never reaches the picker, and neither
  // do the release or the frames without a press.
  EXPECT_EQ(asked, std::vector<glm::vec2>{glm::vec2(100, 200)});
  EXPECT_EQ(crate.presses, 1);
  EXPECT_EQ(crate.lastPosition, glm::vec2(100, 200));
  EXPECT_EQ(Clicks(), 1);
}

TEST_F(PointerEvents, HiddenButtonTakesNoClick) {
  ASSERT_TRUE(world.Load(nlohmann::json::parse(GameScene(ButtonNode("Play", kCentre, R"(, {"type": "UIElement"})")))));
  // Hide() without an argument animates, so the button can still be on screen at frame 2. Taking
  // clicks must therefore depend on the wanted visibility, not on what is still drawn.
  Get<UIElement>("Canvas/Play").Hide();  // still fading out while pressed
  Play(R"({"frame": 2, "pointer": "down", "x": 540, "y": 960}, {"frame": 3, "pointer": "up", "x": 540, "y": 960})");
  world.Frames(3);
  EXPECT_EQ(Clicks(), 0);
}
