/*
 * Checks showing and hiding of screen elements, alone and in groups, by stepping frames of 1/60
 * second and looking at state, events and drawn quads. Show and Hide change the wanted visibility
 * at once, while the animation, and the event that marks its end, follow over later frames.
 * Passing false to either skips the animation and completes the change inside the call.
 * Time::timeScale is set to zero in several tests to tell real time from game time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UITest.h"
#include "platform/core/Time.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIElementGroup.h"

using namespace platform;
using ui_tests::UITest;

namespace {

class ScreenElements : public UITest {
 protected:
  // `element` adds fields to the UIElement without a leading comma. The 200 × 100 image gives each
  // element one quad, so counting quads tells whether it is drawn.
  static std::string Element(const std::string& name, const std::string& element, const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
               {"type": "Image"}, {"type": "UIElement")" + (element.empty() ? "" : ", " + element) +
           R"(}], "children": [)" + children + "]}";
  }
  // Shown and hidden events of an element, as "shown"/"hidden" lines.
  void Watch(UIElement& element) {
    element.OnShown.Add([this] { events.push_back("shown"); });
    element.OnHidden.Add([this] { events.push_back("hidden"); });
  }
  // Draws a fresh frame on each call, so device.quads can be examined right after it.
  int DrawnQuads() {
    Draw();
    return static_cast<int>(device.quads.size());
  }

  std::vector<std::string> events;
};

}  // namespace

TEST_F(ScreenElements, ShowAndHideRunInRealTimeWhileTheGameIsPaused) {
  ASSERT_TRUE(LoadCanvas(Element("Panel", R"("animation": 1, "startVisible": false, "showDelay": 0.25,
                                             "showDuration": 0.5, "hideDuration": 0.2)")));
  UIElement& panel = Get<UIElement>("Canvas/Panel");
  Watch(panel);
  Time::timeScale = 0.0f;
  EXPECT_FALSE(panel.isVisible);
  EXPECT_EQ(DrawnQuads(), 0);

  panel.Show();
  // Already true although the delay has not passed: the flag states what was asked for, not what
  // is on screen.
  EXPECT_TRUE(panel.IsVisible());
  world.Frames(14);  // 0.233 s: still waiting its delay
  EXPECT_EQ(DrawnQuads(), 0);
  world.Frames(16);  // 0.5 s: half way through the fade
  ASSERT_EQ(DrawnQuads(), 1);
  EXPECT_GT(device.quads[0].colour.a, 0.0f);
  EXPECT_LT(device.quads[0].colour.a, 1.0f);
  world.Frames(14);  // 0.733 s
  EXPECT_TRUE(events.empty());
  // Delay and fade end at 0.25 + 0.5 = 0.75 s, which is frame 45. The checks at frames 44 and 46
  // enclose it without depending on rounding at the exact frame.
  world.Frames(2);   // 0.767 s
  EXPECT_EQ(events, std::vector<std::string>{"shown"});
  ASSERT_EQ(DrawnQuads(), 1);
  EXPECT_FLOAT_EQ(device.quads[0].colour.a, 1.0f);

  panel.Hide();
  EXPECT_FALSE(panel.isVisible);
  world.Frames(6);   // 0.1 s: fading out, still drawn
  EXPECT_EQ(DrawnQuads(), 1);
  // Thirteen frames in total make 0.217 s, just past the hide duration of 0.2.
  world.Frames(7);
  EXPECT_EQ(DrawnQuads(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"shown", "hidden"}));
}

TEST_F(ScreenElements, ScaledTimeElementStandsStillAtTimeScaleZero) {
  ASSERT_TRUE(LoadCanvas(Element("Panel", R"("startVisible": false, "unscaledTime": false, "showDuration": 0.2)")));
  UIElement& panel = Get<UIElement>("Canvas/Panel");
  Time::timeScale = 0.0f;
  panel.Show();
  // A full second of frames is five times the show duration, so any use of real time would have
  // finished the animation.
  world.Frames(60);
  EXPECT_TRUE(panel.isVisible);
  EXPECT_FLOAT_EQ(panel.ShownAmount(), 0.0f);
  Time::timeScale = 1.0f;
  world.Frames(13);
  EXPECT_FLOAT_EQ(panel.ShownAmount(), 1.0f);
}

TEST_F(ScreenElements, ShowingAtOnceTakesEffectInsideTheCall) {
  ASSERT_TRUE(LoadCanvas(Element("On", R"("startVisible": false)") + ", " + Element("Off", "")));
  UIElement& on = Get<UIElement>("Canvas/On");
  UIElement& off = Get<UIElement>("Canvas/Off");
  Watch(on);
  on.Show(false);
  off.Hide(false);
  // Only On is watched, so hiding Off adds no entry here.
  EXPECT_EQ(events, std::vector<std::string>{"shown"});
  EXPECT_TRUE(on.isVisible);
  EXPECT_FALSE(off.isVisible);
  ASSERT_EQ(DrawnQuads(), 1);
  EXPECT_FLOAT_EQ(device.quads[0].rect.width, 200.0f);
  on.Show(false);  // already shown: nothing happens again
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(ScreenElements, AnimationsMoveTheElementAndItsChildren) {
  const std::string child = R"({"name": "Icon", "components": [{"type": "RectTransform", "anchoredPosition": [50, 0],
                                "sizeDelta": [20, 20]}, {"type": "Image"}]})";
  ASSERT_TRUE(LoadCanvas(Element("Pop", R"("startVisible": false, "showDuration": 0.5)", child) + ", " +
                         Element("Slide", R"("animation": 2, "startVisible": false, "showDuration": 0.5)")));
  Get<UIElement>("Canvas/Pop").Show();
  Get<UIElement>("Canvas/Slide").Show();
  // 0.1 s into a 0.5 s animation. The quads come in tree order: Pop, its child Icon, then Slide.
  world.Frames(6);
  ASSERT_EQ(DrawnQuads(), 3);
  // The progress is taken from the drawn width rather than computed, which keeps the test
  // independent of the easing curve.
  const float scale = device.quads[0].rect.width / 200.0f;
  EXPECT_GT(scale, 0.0f);
  EXPECT_LT(scale, 1.0f);
  // The child shrinks about the parent's pivot, the screen centre.
  EXPECT_NEAR(device.quads[1].rect.x + 10.0f * scale, 540.0f + 50.0f * scale, 0.01f);
  EXPECT_FLOAT_EQ(device.quads[1].rect.width, 20.0f * scale);
  EXPECT_LT(device.quads[2].rect.x, 440.0f);  // still coming in from the left

  world.Frames(30);
  ASSERT_EQ(DrawnQuads(), 3);
  EXPECT_FLOAT_EQ(device.quads[0].rect.width, 200.0f);
  // At rest the icon is centred at 540 + 50 = 590, and half its width of 20 puts its left edge at
  // 580.
  EXPECT_FLOAT_EQ(device.quads[1].rect.x, 580.0f);
  EXPECT_FLOAT_EQ(device.quads[2].rect.x, 440.0f);
}

TEST_F(ScreenElements, ElementSoundsGoThroughTheScreenSoundHook) {
  std::vector<std::string> played;
  UISound::play = [&played](const std::string& clip) { played.push_back(clip); };
  ASSERT_TRUE(LoadCanvas(Element("Panel", R"("startVisible": false, "showDelay": 0.1, "showSound": "Whoosh",
                                             "hideSound": "Pop")")));
  UIElement& panel = Get<UIElement>("Canvas/Panel");
  panel.Show();
  EXPECT_TRUE(played.empty());
  // The show sound waits for the delay: 0.1 s is six frames, and the seventh is safely past it.
  // The hide sound below is heard within the call, as no delay is set.
  world.Frames(7);
  EXPECT_EQ(played, std::vector<std::string>{"Whoosh"});
  world.Frames(30);
  panel.Hide();
  panel.Show(false);  // no sound for an instant change
  EXPECT_EQ(played, (std::vector<std::string>{"Whoosh", "Pop"}));
}

TEST_F(ScreenElements, GroupShowsAndHidesItsElementsWithTheirOwnDelays) {
  const std::string rows = Element("Title", R"("startVisible": false, "showDuration": 0.2)") + ", " +
                           Element("Reward", R"("startVisible": false, "showDelay": 0.3, "showDuration": 0.4)");
  ASSERT_TRUE(LoadCanvas(R"({"name": "WinScreen", "components": [{"type": "RectTransform"},
                              {"type": "UIElementGroup"}], "children": [)" + rows + "]}"));
  UIElementGroup& group = Get<UIElementGroup>("Canvas/WinScreen");
  UIElement& title = Get<UIElement>("Canvas/WinScreen/Title");
  UIElement& reward = Get<UIElement>("Canvas/WinScreen/Reward");
  EXPECT_FALSE(group.IsVisible());
  // The group's time is that of its slowest element, delay included: 0.3 + 0.4 = 0.7 for Reward
  // against 0.2 for Title. They run side by side, so the times are not added.
  EXPECT_FLOAT_EQ(group.TotalShowingTime(), 0.7f);

  Time::timeScale = 0.0f;
  group.Show();
  EXPECT_TRUE(group.isVisible);
  EXPECT_TRUE(title.isVisible && reward.isVisible);
  // Title finishes at 0.2 s while Reward is still waiting until 0.3 s, so each element keeps to
  // its own timing.
  world.Frames(15);  // 0.25 s
  EXPECT_FLOAT_EQ(title.ShownAmount(), 1.0f);
  EXPECT_FLOAT_EQ(reward.ShownAmount(), 0.0f);
  world.Frames(28);  // 0.717 s
  EXPECT_FLOAT_EQ(reward.ShownAmount(), 1.0f);

  group.Hide(false);
  EXPECT_FALSE(group.IsVisible());
  EXPECT_FALSE(title.isVisible || reward.isVisible);
  EXPECT_EQ(DrawnQuads(), 0);
}

TEST_F(ScreenElements, GroupWithAListTakesOnlyThoseElements) {
  // The list names elements by their path from the scene root, so the group need not be their
  // parent. Without a list, as in the test above, it takes the elements beneath it.
  ASSERT_TRUE(LoadCanvas(Element("A", R"("showDuration": 0.5)") + ", " + Element("B", "") + R"(,
      {"name": "Group", "components": [{"type": "UIElementGroup", "elements": ["Canvas/A"]}]})"));
  UIElementGroup& group = Get<UIElementGroup>("Canvas/Group");
  EXPECT_TRUE(group.IsVisible());
  EXPECT_FLOAT_EQ(group.TotalShowingTime(), 0.5f);
  group.Hide(false);
  EXPECT_FALSE(Get<UIElement>("Canvas/A").isVisible);
  // B is outside the list and has to keep its state when the group hides.
  EXPECT_TRUE(Get<UIElement>("Canvas/B").isVisible);
}
