// Scenes of boxes placed at one point, through the frame loop: the pairs such a pile may take keep the heap within
// its budget, and each scene is named once in a warning.
#include "platform/physics/PhysicsSystem.h"

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "ComponentScene.h"
#include "support/HeapCounter.h"

namespace componenttest {
namespace {

using nlohmann::json;

constexpr const char* kWarning = "pairs of shapes touch or nearly";

std::string Pile(int boxes) {
  json objects = json::array();
  objects.push_back({{"name", "Ground"},
                     {"position", {0, -0.5, 0}},
                     {"components", {{{"type", "BoxCollider"}, {"size", {100, 1, 100}}}}}});
  for (int i = 0; i < boxes; ++i) {
    objects.push_back({{"name", "Box" + std::to_string(i)},
                       {"position", {0, 1, 0}},
                       {"components", {{{"type", "BoxCollider"}}, {{"type", "RigidBody"}}}}});
  }
  return objects.dump();
}

// The bytes the program holds from the C library's allocator.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

using PileScene = PhysicsScene;

TEST_F(PileScene, StaysWithinItsBoundAndIsNamedOnce) {
  // 600 boxes: their 180 000 pairs of shapes would take near 700 MB; the bound holds them to 38 464, 150 MB.
  constexpr int kBoxes = 600;
  constexpr std::size_t kBudget = std::size_t{256} << 20;
  const std::size_t before = HeapInUse();
  Load(Pile(kBoxes));
  std::size_t peak = 0;
  for (int frame = 0; frame < 60; ++frame) {
    world.Frames(1);
    peak = std::max(peak, HeapInUse());
    ASSERT_LE(physics.World().Stats().manifolds, physics.World().PairBound());
  }
  EXPECT_EQ(world.Log().Count(kWarning), 1);
  EXPECT_TRUE(world.Log().Contains("scene \"scene1\" (" + (world.TempDir() / "scene1.json").string() + ")"));
  if (testing_support::HeapCounter::Counting()) {
    EXPECT_LT(peak - before, kBudget) << "the pile took " << ((peak - before) >> 20) << " MB";
  }

  Load(Pile(kBoxes));
  world.Frames(5);
  EXPECT_EQ(world.Log().Count(kWarning), 2) << "the next scene is named too";
  EXPECT_TRUE(world.Log().Contains("scene2.json)"));
}

}  // namespace
}  // namespace componenttest
