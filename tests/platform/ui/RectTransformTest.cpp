/*
 * Checks how anchors, pivot, offset and size become a pixel rectangle with its origin at the
 * bottom left of the screen. The canvas scale comes from comparing the screen with a 1080 × 1920
 * reference, and is applied to offsets and sizes, while anchors are fractions of the parent.
 * Rectangles are read straight after a load or a screen resize with no frame in between, so they
 * have to be current at the moment of the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITest.h"
#include "platform/ui/RectTransform.h"

using namespace platform;
using ui_tests::UITest;

namespace {

using RectLayout = UITest;

void ExpectRect(const ScreenRect& got, const ScreenRect& want, const std::string& label) {
  // A hundredth of a pixel absorbs the rounding of scaled floats and still catches any visible
  // shift.
  constexpr float kPixel = 0.01f;
  EXPECT_NEAR(got.x, want.x, kPixel) << label;
  EXPECT_NEAR(got.y, want.y, kPixel) << label;
  EXPECT_NEAR(got.width, want.width, kPixel) << label;
  EXPECT_NEAR(got.height, want.height, kPixel) << label;
}

// The separating comma is added here when there are fields; an empty string leaves the transform
// at its defaults, centred and 100 × 100.
std::string Panel(const std::string& rectFields, const std::string& children = "") {
  return R"({"name": "Panel", "components": [{"type": "RectTransform")" +
         (rectFields.empty() ? "" : ", " + rectFields) + R"(}], "children": [)" + children + "]}";
}

}  // namespace

TEST_F(RectLayout, AnchorsPivotAndSizeGiveTheScreenRectOnTwoScreens) {
  struct Case {
    const char* label;
    glm::ivec2 screen;
    float match;
    std::string rect;
    ScreenRect want;
  };
  const std::string centred = R"("anchoredPosition": [10, 20], "sizeDelta": [200, 100])";
  // With the anchors spread over the parent, sizeDelta is added to the parent's size: 1080 - 40 =
  // 1040 wide, leaving 20 on each side.
  const std::string stretched = R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -60])";
  const std::string bottomStrip =
      R"("anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 10], "sizeDelta": [0, 80])";
  const std::string topLeft =
      R"("anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [30, -30], "sizeDelta": [100, 50])";
  const std::string rightEdge = R"("anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5])";
  // Matching width scales by 1440 / 1080, so the default 100 units become about 133.3 pixels;
  // matching height on that screen gives a scale of 1.
  const float wide = 100.0f * 1440.0f / 1080.0f;
  // The width ratio is 2 and the height ratio 1. Half-way between them is the geometric mean, √2,
  // not the average 1.5.
  const float blended = 100.0f * std::sqrt(2.0f);
  const Case cases[] = {
      {"centred, reference screen", {1080, 1920}, 0.0f, centred, {450, 930, 200, 100}},
      {"centred, doubled screen", {2160, 3840}, 0.0f, centred, {900, 1860, 400, 200}},
      {"stretched, reference screen", {1080, 1920}, 0.0f, stretched, {20, 30, 1040, 1860}},
      {"stretched, doubled screen", {2160, 3840}, 0.0f, stretched, {40, 60, 2080, 3720}},
      {"bottom strip, doubled screen", {2160, 3840}, 0.0f, bottomStrip, {0, 20, 2160, 160}},
      {"top-left corner, tall phone", {1080, 2340}, 0.0f, topLeft, {30, 2260, 100, 50}},
      {"right edge, tablet matching height", {1440, 1920}, 1.0f, rightEdge, {1340, 910, 100, 100}},
      {"right edge, tablet matching width", {1440, 1920}, 0.0f, rightEdge, {1440 - wide, 960 - wide / 2, wide, wide}},
      {"half-way blend", {2160, 1920}, 0.5f, "", {1080 - blended / 2, 960 - blended / 2, blended, blended}},
  };
  for (const Case& c : cases) {
    Screen::SetSize(c.screen.x, c.screen.y);
    ASSERT_TRUE(LoadCanvas(Panel(c.rect), R"("matchWidthOrHeight": )" + std::to_string(c.match))) << c.label;
    ExpectRect(Get<RectTransform>("Canvas/Panel").WorldRect(), c.want, c.label);
  }
}

TEST_F(RectLayout, NestedRectFollowsItsParentAndAScreenResize) {
  ASSERT_TRUE(LoadCanvas(Panel(R"("anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -60])",
                               R"({"name": "Badge", "components": [{"type": "RectTransform", "anchorMin": [1, 1],
                                   "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -10],
                                   "sizeDelta": [50, 50]}]})")));
  RectTransform& badge = Get<RectTransform>("Canvas/Panel/Badge");
  // The panel's top-right corner is (1060, 1890). The badge's pivot lies 10 inside it at (1050,
  // 1880), and its 50 × 50 rect extends left and down from there.
  ExpectRect(badge.WorldRect(), {1000, 1830, 50, 50}, "reference screen");
  EXPECT_EQ(badge.PivotScreenPosition(), glm::vec2(1050, 1880));
  EXPECT_TRUE(badge.Contains({1001, 1831}));
  EXPECT_FALSE(badge.Contains({1051, 1850}));

  Screen::SetSize(2160, 3840);
  ExpectRect(badge.WorldRect(), {2000, 3660, 100, 100}, "doubled screen");
  EXPECT_EQ(badge.PivotWorldPosition(), glm::vec3(2100, 3760, 0));
}

TEST_F(RectLayout, MovingTheTransformBecomesTheAnchoredPosition) {
  ASSERT_TRUE(LoadCanvas(Panel(R"("anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [20, 20])")));
  RectTransform& icon = Get<RectTransform>("Canvas/Panel");
  // Flown by its world position, as reward icons are; under an overlay canvas world units are pixels.
  icon.GetTransform().SetPosition({300, 400, 0});
  EXPECT_EQ(icon.PivotScreenPosition(), glm::vec2(300, 400));
  EXPECT_EQ(icon.anchoredPosition, glm::vec2(300, 400));

  // The anchored position is kept in canvas units, so after the move it survives the resize
  // unchanged while the pixel position doubles.
  Screen::SetSize(2160, 3840);
  EXPECT_EQ(icon.PivotScreenPosition(), glm::vec2(600, 800));
  EXPECT_EQ(icon.anchoredPosition, glm::vec2(300, 400));
}
