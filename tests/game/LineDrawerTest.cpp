/*
 * Drives a LineDrawer inside a small loaded world and checks what it stores, when it raises its
 * start and end events, and how it fades. Each test gets its drawer from the fixture, feeds it
 * world points through Draw and StopDrawing, then compares the line renderer's point count, the
 * returned path and the event counters. The counters live in the fixture, so they start at zero
 * for each test but would add up over several loads within one. The last test builds its own
 * scene, because the fixture's always names a line renderer.
 */
#include "player/LineDrawer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

using glm::vec3;
using nlohmann::json;

class LineDrawerTest : public ::testing::Test {
 protected:
  // A drawer with its line on one object, after its first frame; `settings` adds to the drawer's fields.
  LineDrawer& Drawer(const json& settings = json::object()) {
    json drawer = {{"type", "LineDrawer"}, {"lineRenderer", "Drawer"}};
    // Keys in `settings` replace the defaults of the same name, so a test can override as well as
    // add.
    drawer.update(settings);
    // The rising number gives each load within a test its own document name: drawer1.json, then
    // drawer2.json.
    EXPECT_TRUE(world.Load({{"objects", {{{"name", "Drawer"}, {"components", {{{"type", "LineRenderer"}}, drawer}}}}}},
                           "drawer" + std::to_string(++loads) + ".json"));
    world.Frames(1);
    LineDrawer& found = *world.Find("Drawer")->GetComponent<LineDrawer>();
    // Hooked up after the first frame, so the counters see only what the test itself causes.
    found.OnStartDrawing.Add([this] { ++starts; });
    found.OnEndDrawing.Add([this] { ++ends; });
    return found;
  }
  // Reads through lineRenderer, so it must not be called on a drawer that has none.
  static int Count(const LineDrawer& drawer) { return drawer.lineRenderer->PositionCount(); }

  testing_support::TestWorld world;
  int loads = 0;
  int starts = 0;
  int ends = 0;
};

TEST_F(LineDrawerTest, InactiveDrawerStoresAndRaisesNothing) {
  LineDrawer& drawer = Drawer();
  drawer.Draw(vec3(1, 2, 0));
  drawer.Draw(vec3(3, 2, 0));
  drawer.StopDrawing();
  EXPECT_EQ(Count(drawer), 0);
  EXPECT_FALSE(drawer.IsDrawing());
  EXPECT_EQ(starts + ends, 0);
}

TEST_F(LineDrawerTest, FirstPointOfAStrokeIsKeptWhereverItLies) {
  LineDrawer& drawer = Drawer({{"isActive", true}});
  drawer.Draw(vec3(1, 1, 0));
  drawer.StopDrawing();
  drawer.Draw(vec3(1, 1, 0));
  EXPECT_EQ(Count(drawer), 2) << "a new stroke keeps its first point even on top of the last one";
  // Same place within the same stroke: the distance is 0, so the count stays at 2.
  drawer.Draw(vec3(1, 1, 0));
  EXPECT_EQ(Count(drawer), 2);
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(drawer.curPosIndex, 2);
}

TEST_F(LineDrawerTest, PointsCloserThanTheSpacingAreDropped) {
  struct SpacingCase {
    float spacing, offset;
    bool stored;
  };
  // The distance has to exceed the spacing: exactly 0.1 at spacing 0.1 is dropped, 0.1001 is kept.
  // Offset 0.4 at spacing 0.5 shows that the configured value is the one used.
  const SpacingCase cases[] = {{0.1f, 0.1f, false}, {0.1f, 0.1001f, true}, {0.1f, 0.0f, false},
                               {0.5f, 0.4f, false}, {0.5f, 0.6f, true}};
  for (const SpacingCase& c : cases) {
    LineDrawer& drawer = Drawer({{"isActive", true}, {"minimumSegmentLength", c.spacing}});
    drawer.Draw(vec3(0.0f));
    drawer.Draw(vec3(0.0f, c.offset, 0.0f));
    EXPECT_EQ(Count(drawer), c.stored ? 2 : 1) << "offset " << c.offset << " at spacing " << c.spacing;
  }
}

TEST_F(LineDrawerTest, SwitchingOffMidStrokeNeitherEndsNorClearsIt) {
  LineDrawer& drawer = Drawer();
  drawer.ChangeActiveState(true);
  drawer.Draw(vec3(0, 0, 0));
  drawer.ChangeActiveState(false);
  // Ignored while inactive, so the stroke stays open and no end event is raised.
  drawer.StopDrawing();
  EXPECT_TRUE(drawer.IsDrawing());
  EXPECT_EQ(ends, 0);
  drawer.ChangeActiveState(true);
  drawer.Draw(vec3(1, 0, 0));
  EXPECT_EQ(starts, 1) << "the stroke goes on";
  drawer.StopDrawing();
  EXPECT_FALSE(drawer.IsDrawing());
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(drawer.GetPath(), (std::vector<vec3>{{0, 0, 0}, {1, 0, 0}})) << "ending a stroke keeps its points";
}

TEST_F(LineDrawerTest, PathIsACopyOfThePointsSinceTheLastClear) {
  LineDrawer& drawer = Drawer({{"isActive", true}});
  drawer.Draw(vec3(5, 5, 0));
  drawer.Clear();
  EXPECT_TRUE(drawer.GetPath().empty());
  EXPECT_EQ(drawer.curPosIndex, 0);
  // The far-off position lets the next point pass the spacing check even where the line last
  // ended.
  EXPECT_EQ(drawer.lastPos, vec3(9999.0f));
  EXPECT_TRUE(drawer.IsDrawing()) << "Clear leaves the stroke under way";
  // Starts on the very point that was cleared, in a stroke still open, so it is stored only
  // because Clear reset lastPos.
  const std::vector<vec3> points = {{5, 5, 0}, {1, 0, 0}, {2, 0.5f, 0}};
  for (const vec3& point : points) drawer.Draw(point);
  const std::vector<vec3> path = drawer.GetPath();
  EXPECT_EQ(path, points);
  drawer.StopDrawing();
  drawer.Draw(vec3(3, 1, 0));
  EXPECT_EQ(path, points) << "later drawing leaves a handed-out path alone";
  EXPECT_EQ(drawer.GetPath().size(), 4u) << "a stroke begun without Clear appends";
  EXPECT_EQ(drawer.curPosIndex, Count(drawer));
}

TEST_F(LineDrawerTest, ListenersMayClearAndReadInsideTheEvents) {
  LineDrawer& drawer = Drawer({{"isActive", true}});
  drawer.Draw(vec3(4, 4, 0));
  drawer.StopDrawing();
  // Added after the first stroke, so its Clear removes the old point (4,4,0) when the second
  // stroke starts.
  drawer.OnStartDrawing.Add([&drawer] { drawer.Clear(); });
  std::vector<vec3> launched;
  drawer.OnEndDrawing.Add([&] {
    // Switching off before reading shows that the path stays readable on an inactive drawer.
    drawer.ChangeActiveState(false);
    launched = drawer.GetPath();
  });
  drawer.Draw(vec3(0, 0, 0));
  drawer.Draw(vec3(1, 0, 0));
  drawer.StopDrawing();
  EXPECT_EQ(launched, (std::vector<vec3>{{0, 0, 0}, {1, 0, 0}})) << "the first point is stored after the start event";
  drawer.Draw(vec3(2, 0, 0));
  EXPECT_EQ(Count(drawer), 2) << "closed by its listener while the rocket flies";
}

// A faded line is forgotten; one cleared mid-fade for a new stroke gets its own opacity back at once.
TEST_F(LineDrawerTest, AFadeEndsInAClearAndAClearEndsTheFade) {
  LineDrawer& drawer = Drawer({{"isActive", true}});
  // An opacity other than 1 tells a restored value from one merely reset to opaque.
  drawer.lineRenderer->color.a = 0.8f;
  // Segments of 1 and 2 units: 3 in total, 2 from index 1.
  for (float x : {0.0f, 1.0f, 3.0f}) drawer.Draw(vec3(x, 0, 0));
  EXPECT_FLOAT_EQ(drawer.PathLength(0), 3.0f);
  EXPECT_FLOAT_EQ(drawer.PathLength(1), 2.0f) << "from the second point on";
  drawer.StopDrawing();
  drawer.FadeOut(0.5f);
  // The 0.5 s fade has to end between frame 15 and frame 35, so these counts depend on the world's
  // frame step.
  world.Frames(15);
  EXPECT_EQ(Count(drawer), 3) << "still in sight";
  EXPECT_GT(drawer.lineRenderer->color.a, 0.0f);
  EXPECT_LT(drawer.lineRenderer->color.a, 0.8f);
  world.Frames(20);
  EXPECT_EQ(Count(drawer), 0);
  EXPECT_FLOAT_EQ(drawer.lineRenderer->color.a, 0.8f);

  drawer.Draw(vec3(0, 0, 0));
  drawer.FadeOut(0.5f);
  world.Frames(10);
  drawer.Clear();
  EXPECT_FLOAT_EQ(drawer.lineRenderer->color.a, 0.8f);
  drawer.Draw(vec3(1, 0, 0));
  // Long enough for the old fade to have run out; had it survived Clear, its end would have
  // removed the new point.
  world.Frames(40);
  EXPECT_EQ(Count(drawer), 1) << "the stopped fade forgets nothing drawn after it";
  EXPECT_FLOAT_EQ(drawer.lineRenderer->color.a, 0.8f);
}

TEST_F(LineDrawerTest, DrawerWithoutALineIsReportedAndDrawsNothing) {
  // Active on purpose, so the missing line and not the inactive state is what keeps the path
  // empty.
  const json lineless = {{"name", "Drawer"}, {"components", {{{"type", "LineDrawer"}, {"isActive", true}}}}};
  ASSERT_TRUE(world.Load({{"objects", {lineless}}}));
  world.Frames(1);
  LineDrawer& drawer = *world.Find("Drawer")->GetComponent<LineDrawer>();
  drawer.Draw(vec3(0, 0, 0));
  drawer.StopDrawing();
  EXPECT_TRUE(drawer.GetPath().empty());
  EXPECT_EQ(drawer.curPosIndex, 0);
  EXPECT_TRUE(world.Log().ContainsError("LineDrawer on 'Drawer' has no lineRenderer"));
}

}  // namespace
