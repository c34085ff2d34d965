/*
 * Checks what images and texts submit to the render device, and how the canvas orders and
 * refreshes them. A test loads a canvas from JSON, calls Draw, and reads the quads and texts that
 * the recording device kept for that frame. Submission order is drawing order, so the index of a
 * quad tells what lies beneath what. Doubling the screen to 2160 × 3840 gives a canvas scale of 2,
 * which separates values in canvas units from values in pixels.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UITest.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;
using ui_tests::UITest;

namespace {

using Graphics = UITest;

// `rect` is a list of RectTransform fields and `graphic` a whole component object; `children` may
// hold several nodes already joined by commas, or nothing.
std::string Node(const std::string& name, const std::string& rect, const std::string& graphic,
                 const std::string& children = "") {
  return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", )" + rect + "}, " + graphic +
         R"(], "children": [)" + children + "]}";
}

}  // namespace

TEST_F(Graphics, ImageFieldsReachTheQuad) {
  struct Case {
    const char* image;
    UIShape shape;
    UIFill fill;
    float fillAmount;
    float cornerPixels;
  };
  // Fields left out show their defaults: a plain shape, no fill method and an amount of 1. An
  // amount of 1.5 is clamped to 1, and a corner radius of 12 units becomes 24 pixels at scale 2.
  const Case cases[] = {
      {R"("sprite": "Coin", "fillMethod": 1, "fillAmount": 0.25)", UIShape::Coin, UIFill::Horizontal, 0.25f, 0.0f},
      {R"("sprite": "Circle", "fillMethod": 2, "fillAmount": 0.7)", UIShape::Circle, UIFill::Radial, 0.7f, 0.0f},
      {R"("fillMethod": 2, "fillAmount": 1.5)", UIShape::Plain, UIFill::Radial, 1.0f, 0.0f},
      {R"("sprite": "RoundedPanel", "cornerRadius": 12)", UIShape::RoundedPanel, UIFill::None, 1.0f, 24.0f},
      {R"("sprite": "Hand", "color": [1, 0, 0, 0.5])", UIShape::Hand, UIFill::None, 1.0f, 0.0f},
  };
  Screen::SetSize(2160, 3840);  // scale factor 2
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadCanvas(Node("Bar", R"("sizeDelta": [300, 40])", std::string(R"({"type": "Image", )") + c.image + "}")))
        << c.image;
    Draw();
    ASSERT_EQ(device.quads.size(), 1u) << c.image;
    const UIQuad& quad = device.quads[0];
    EXPECT_EQ(quad.shape, c.shape) << c.image;
    EXPECT_EQ(quad.fill, c.fill) << c.image;
    EXPECT_FLOAT_EQ(quad.fillAmount, c.fillAmount) << c.image;
    EXPECT_FLOAT_EQ(quad.cornerRadius, c.cornerPixels) << c.image;
    EXPECT_FLOAT_EQ(quad.rect.width, 600.0f) << c.image;
    // The 300-unit bar is 600 pixels wide and centred on x 1080, so its left edge is at 780.
    EXPECT_FLOAT_EQ(quad.rect.x, 1080.0f - 300.0f) << c.image;
  }
  // The device still holds the frame of the last case, the one that sets a colour, so this has to
  // follow the loop directly.
  EXPECT_EQ(device.quads[0].colour, glm::vec4(1, 0, 0, 0.5f));
}

TEST_F(Graphics, FillAmountSetByCodeIsDrawnNextFrame) {
  ASSERT_TRUE(LoadCanvas(Node("Timer", R"("sizeDelta": [100, 100])", R"({"type": "Image", "fillMethod": 2})")));
  // The field is written directly, with no setter to announce the change, so drawing has to read
  // its current value.
  Get<Image>("Canvas/Timer").fillAmount = 0.4f;
  Draw();
  ASSERT_EQ(device.quads.size(), 1u);
  EXPECT_FLOAT_EQ(device.quads[0].fillAmount, 0.4f);
}

TEST_F(Graphics, UnknownSpriteIsReportedOnLoadAndDrawnAsAMagentaPlainQuad) {
  ASSERT_TRUE(LoadCanvas(Node("Badge", R"("sizeDelta": [50, 50])", R"({"type": "Image", "sprite": "Crown"})")));
  // Checked before any Draw, because the error must come from loading and not wait until the image
  // is first drawn.
  EXPECT_TRUE(world.Log().ContainsError("\"Badge\": sprite \"Crown\""));
  Draw();
  // The second draw is there for the count below: a bad sprite drawn every frame must still be
  // logged once.
  Draw();
  ASSERT_EQ(device.quads.size(), 1u);
  EXPECT_EQ(device.quads[0].shape, UIShape::Plain);
  EXPECT_EQ(device.quads[0].colour, glm::vec4(1, 0, 1, 1));
  EXPECT_EQ(world.Log().Count("Image on \"Badge\": sprite \"Crown\" is not a known sprite"), 1);

  // Naming a known sprite later ends the magenta fallback, and the image goes back to its own
  // colour, white by default.
  Get<Image>("Canvas/Badge").sprite = "Star";
  Draw();
  EXPECT_EQ(device.quads[0].shape, UIShape::Star);
  EXPECT_EQ(device.quads[0].colour, glm::vec4(1));
}

TEST_F(Graphics, UnusableFontSizeIsRefusedNamingTheField) {
  const auto scene = nlohmann::json::parse(
      R"({"objects": [{"name": "Label", "components": [{"type": "Text", "text": "Hi", "fontSize": -4}]}]})");
  // Unlike an unknown sprite, which is logged while the scene still loads, a font size outside 1
  // to 1000 makes the whole load fail.
  EXPECT_FALSE(world.Load(scene, "font-size.json"));
  EXPECT_TRUE(world.Log().ContainsError("/fontSize: expected values from 1 to 1000, found number -4"));
}

TEST_F(Graphics, TextIsPlacedByItsAlignmentAndScaledByTheCanvas) {
  struct Case {
    int alignment;
    glm::vec2 position;
    TextAlign align;
  };
  // Rect 400 × 200 pixels at (880, 1820) on the doubled screen; "Hi" at 60 px measures 60 × 60.
  const Case cases[] = {
      {0, {880, 2020}, TextAlign::Left},   {1, {1080, 2020}, TextAlign::Center}, {2, {1280, 2020}, TextAlign::Right},
      {4, {1080, 1950}, TextAlign::Center}, {6, {880, 1880}, TextAlign::Left},    {8, {1280, 1880}, TextAlign::Right},
  };
  Screen::SetSize(2160, 3840);
  for (const Case& c : cases) {
    const std::string text = R"({"type": "Text", "text": "Hi", "fontSize": 30, "alignment": )" +
                             std::to_string(c.alignment) + "}";
    ASSERT_TRUE(LoadCanvas(Node("Title", R"("sizeDelta": [200, 100])", text)));
    Draw();
    ASSERT_EQ(device.texts.size(), 1u) << c.alignment;
    EXPECT_EQ(device.texts[0].position, c.position) << c.alignment;
    EXPECT_EQ(device.texts[0].align, c.align) << c.alignment;
    EXPECT_FLOAT_EQ(device.texts[0].pixelSize, 60.0f) << c.alignment;
  }
}

TEST_F(Graphics, CanvasDrawsInTreeOrder) {
  const std::string red = R"({"type": "Image", "color": [1, 0, 0]})";
  const std::string green = R"({"type": "Image", "color": [0, 1, 0]})";
  const std::string blue = R"({"type": "Image", "color": [0, 0, 1]})";
  ASSERT_TRUE(LoadCanvas(Node("Back", R"("sizeDelta": [10, 10])", red, Node("Front", R"("sizeDelta": [10, 10])", green)) +
                         ", " + Node("Top", R"("sizeDelta": [10, 10])", blue)));
  // Hiding Front and bringing it back shows that it returns to its place between Back and Top
  // instead of being added at the end.
  world.Find("Canvas/Back/Front")->SetActive(false);
  Draw();
  ASSERT_EQ(device.quads.size(), 2u);
  world.Find("Canvas/Back/Front")->SetActive(true);
  Draw();
  ASSERT_EQ(device.quads.size(), 3u);
  // A parent is drawn before its children, and a whole subtree before the next sibling. Colours
  // given with three numbers get an alpha of 1.
  EXPECT_EQ(device.quads[0].colour, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(device.quads[1].colour, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(device.quads[2].colour, glm::vec4(0, 0, 1, 1));
}

TEST_F(Graphics, TreeChangedAfterADrawIsDrawnChangedNextFrame) {
  const glm::vec4 red(1, 0, 0, 1);
  const glm::vec4 green(0, 1, 0, 1);
  struct Case {
    const char* change;
    std::function<void(Object& canvas, Object& a, Object& b, Object& outside)> apply;
    std::vector<glm::vec4> drawn;
  };
  // Each case changes a canvas holding a red A followed by a green B, and lists the colours
  // expected afterwards in drawing order. New and copied elements go last; A moved under B is
  // drawn after it, which swaps the two.
  const Case cases[] = {
      {"an image added", [](Object& canvas, Object&, Object&, Object&) {
         CreateObject("C", &canvas.GetTransform())->AddComponent<Image>()->color = Color{0, 0, 1};
       }, {red, green, {0, 0, 1, 1}}},
      {"an element copied in",
       [](Object& canvas, Object& a, Object&, Object&) { Instantiate(a, &canvas.GetTransform()); },
       {red, green, red}},
      {"an element destroyed", [](Object&, Object& a, Object&, Object&) { Destroy(&a); }, {green}},
      {"an image removed", [](Object&, Object& a, Object&, Object&) { Destroy(a.GetComponent<Image>()); }, {green}},
      {"an element moved out", [](Object&, Object& a, Object&, Object& outside) {
         a.GetTransform().SetParent(&outside.GetTransform());
       }, {green}},
      {"an element moved under another", [](Object&, Object& a, Object& b, Object&) {
         a.GetTransform().SetParent(&b.GetTransform());
       }, {green, red}},
      {"an image disabled", [](Object&, Object&, Object& b, Object&) { b.GetComponent<Image>()->SetEnabled(false); },
       {red}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(LoadCanvas(Node("A", R"("sizeDelta": [10, 10])", R"({"type": "Image", "color": [1, 0, 0]})") + ", " +
                           Node("B", R"("sizeDelta": [10, 10])", R"({"type": "Image", "color": [0, 1, 0]})")));
    Object& outside = *CreateObject("Outside");
    // Drawing before the change matters: a canvas that remembers its graphics from this draw and
    // misses the change would show the old tree below.
    Draw();
    ASSERT_EQ(device.quads.size(), 2u) << c.change;
    c.apply(*world.Find("Canvas"), *world.Find("Canvas/A"), *world.Find("Canvas/B"), outside);
    // The change gets one frame to take effect; nothing here requires it to show in a draw made
    // before that.
    world.Frames(1);
    Draw();
    ASSERT_EQ(device.quads.size(), c.drawn.size()) << c.change;
    for (size_t i = 0; i < c.drawn.size(); ++i)
      EXPECT_EQ(device.quads[i].colour, c.drawn[i]) << c.change << ", quad " << i;
    // Removed so that the next case starts without it, and without the A that one case moved
    // beneath it.
    Destroy(&outside);
  }
}
