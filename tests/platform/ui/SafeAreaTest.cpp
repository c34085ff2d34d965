/*
 * Checks that a SafeArea component stretches its panel over the usable part of the screen, on load
 * and again after the area changes.
 */
#include <gtest/gtest.h>

#include "UITest.h"
#include "platform/ui/RectTransform.h"

using namespace platform;
using ui_tests::UITest;

using SafeAreaFit = UITest;

TEST_F(SafeAreaFit, PanelFillsTheSafeAreaAndFollowsItsChanges) {
  Screen::SetSize(1080, 2340);
  Screen::safeArea = {0.0f, 80.0f, 1080.0f, 2220.0f};
  ASSERT_TRUE(LoadCanvas(R"({"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [10, 10],
                              "anchoredPosition": [5, 5]}, {"type": "SafeArea"}]})"));
  RectTransform& panel = Get<RectTransform>("Canvas/Panel");
  EXPECT_NEAR(panel.anchorMin.x, 0.0f, 1e-4f);
  // The anchors are the area's edges as fractions of the screen: 80 / 2340 = 0.0342 below and (80
  // + 2220) / 2340 = 0.9829 above.
  EXPECT_NEAR(panel.anchorMin.y, 0.0342f, 1e-4f);
  EXPECT_NEAR(panel.anchorMax.x, 1.0f, 1e-4f);
  EXPECT_NEAR(panel.anchorMax.y, 0.9829f, 1e-4f);
  // An exact fit also means that the size of 10 and offset of 5 from the scene no longer have any
  // effect.
  const ScreenRect rect = panel.WorldRect();
  EXPECT_NEAR(rect.y, 80.0f, 0.01f);
  EXPECT_NEAR(rect.height, 2220.0f, 0.01f);
  EXPECT_NEAR(rect.x, 0.0f, 0.01f);
  EXPECT_NEAR(rect.width, 1080.0f, 0.01f);

  Screen::safeArea = {40.0f, 0.0f, 1000.0f, 2340.0f};
  // A later change is picked up by stepping a frame, whereas the first fit was in place right
  // after loading.
  world.Frames(1);
  const ScreenRect turned = panel.WorldRect();
  EXPECT_NEAR(turned.x, 40.0f, 0.01f);
  EXPECT_NEAR(turned.width, 1000.0f, 0.01f);
  EXPECT_NEAR(turned.height, 2340.0f, 0.01f);
}
