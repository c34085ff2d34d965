// Overlaps, rays, segments and sphere casts: exact shapes, layer masks, triggers and documented order.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "PhysicsTestScene.h"

namespace physicstest {
namespace {

// Bodies are created far side first, so creation order and distance order disagree.
class QueryScene : public ::testing::Test {
 protected:
  // Along the x axis stand the pair at -2, the sphere at 1, the trigger zone at 2.5 and the far
  // box at 4; the tilted box hangs above them at y = 6. Layer 0 is shared by the far and the
  // tilted box.
  QueryScene() {
    far = Add(Body({Box(glm::vec3(0.5f))}, {4.0f, 0.0f, 0.0f}), 0);
    nearSphere = Add(Body({Sphere(0.5f)}, {1.0f, 0.0f, 0.0f}), 1);
    BodyDesc zoneDesc = Body({Box(glm::vec3(0.5f))}, {2.5f, 0.0f, 0.0f}, 0.0f);
    zoneDesc.trigger = true;
    zone = Add(zoneDesc, 2);
    // The two boxes end at z = -0.25 and 0.25, which leaves a gap around the x axis for rays to
    // pass through.
    pair = Add(Body({Box(glm::vec3(0.25f), {0.0f, 0.0f, -0.5f}), Box(glm::vec3(0.25f), {0.0f, 0.0f, 0.5f})},
                    {-2.0f, 0.0f, 0.0f}),
               3);
    BodyDesc tiltedDesc = Body({Box(glm::vec3(1.0f))}, {0.0f, 6.0f, 0.0f}, 0.0f);
    tiltedDesc.rotation = glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
    tilted = Add(tiltedDesc, 0);
  }

  PhysicsBody* Add(BodyDesc desc, int layer) {
    desc.layer = layer;
    desc.useGravity = false;
    return world.AddBody(desc);
  }

  // Returns one entry for each shape hit, so a body can appear twice. The hits themselves stay in
  // overlaps until the next query, for tests that look at shape numbers.
  std::vector<PhysicsBody*> Overlapping(glm::vec3 centre, float radius, LayerMask mask,
                                        QueryTriggers triggers = QueryTriggers::Include) {
    world.Queries().OverlapSphere(centre, radius, mask, overlaps, triggers);
    std::vector<PhysicsBody*> bodies;
    for (const OverlapHit& hit : overlaps) bodies.push_back(hit.body);
    return bodies;
  }

  PhysicsWorld world;
  PhysicsBody* far;
  PhysicsBody* nearSphere;
  PhysicsBody* zone;
  PhysicsBody* pair;
  PhysicsBody* tilted;
  std::vector<OverlapHit> overlaps;
  std::vector<RaycastHit> rays;
};

TEST_F(QueryScene, OverlapSphereListsShapesByCreationWithMasksAndTriggers) {
  const glm::vec3 centre(0.5f, 0.0f, 0.0f);
  using Bodies = std::vector<PhysicsBody*>;
  // The far box comes first although it is the most distant, because it was created first. The
  // tilted box is missing: its lowest edge is at 6 - 1.414 = 4.586, beyond the radius of 4.
  EXPECT_EQ(Overlapping(centre, 4.0f, kAllLayers), (Bodies{far, nearSphere, zone, pair, pair}));
  EXPECT_EQ(overlaps[3].shape, 0);
  EXPECT_EQ(overlaps[4].shape, 1);
  EXPECT_EQ(Overlapping(centre, 4.0f, kAllLayers & ~LayerBit(1)), (Bodies{far, zone, pair, pair}));
  EXPECT_EQ(Overlapping(centre, 4.0f, kAllLayers, QueryTriggers::Ignore), (Bodies{far, nearSphere, pair, pair}));
  // Only the pair's second box reaches into this sphere.
  EXPECT_EQ(Overlapping({-2.0f, 0.0f, 1.0f}, 0.4f, kAllLayers), (Bodies{pair}));
  // The sphere reaches down to z = 0.6, inside the second box, which spans 0.25 to 0.75.
  EXPECT_EQ(overlaps[0].shape, 1);
}

TEST_F(QueryScene, OverlapSphereTestsTheShapeNotItsBoundingBox) {
  const Aabb bounds = tilted->Bounds();
  // This point is within the bounds, which end at 1.414 and 7.414. Measured along the diagonal it
  // is 1.697 from the centre, while the box's face is at 1, so a radius of 0.2 falls well short.
  const glm::vec3 insideBoxCorner(1.2f, 7.2f, 0.0f);
  ASSERT_TRUE(glm::all(glm::lessThan(insideBoxCorner, bounds.max)));
  EXPECT_TRUE(Overlapping(insideBoxCorner, 0.2f, kAllLayers).empty());
  EXPECT_EQ(Overlapping({0.6f, 6.6f, 0.0f}, 0.2f, kAllLayers), std::vector<PhysicsBody*>{tilted});
}

TEST_F(QueryScene, RaysReturnTheNearestHitFirst) {
  // At z = 0.5 the ray meets the pair's second box at its face x = -2.25, which is 7.75 from the
  // start.
  const glm::vec3 origin(-10.0f, 0.0f, 0.5f);
  const glm::vec3 right(1.0f, 0.0f, 0.0f);
  RaycastHit hit;
  ASSERT_TRUE(world.Queries().Raycast(origin, right, 100.0f, kAllLayers, hit));
  EXPECT_EQ(hit.body, pair);
  EXPECT_EQ(hit.shape, 1);
  EXPECT_NEAR(hit.distance, 7.75f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);

  const glm::vec3 axis(-10.0f, 0.0f, 0.0f);
  ASSERT_EQ(world.Queries().RaycastAll(axis, right, 100.0f, kAllLayers, rays), 3);  // the pair lies off the axis
  EXPECT_EQ(rays[0].body, nearSphere);
  EXPECT_EQ(rays[1].body, zone);
  EXPECT_EQ(rays[2].body, far);
  EXPECT_NEAR(rays[0].point.x, 0.5f, 1e-3f);
  // The limit of 2 counts accepted hits only: the ignored zone lies between the sphere and the far
  // box, yet takes neither place.
  EXPECT_EQ(world.Queries().RaycastAll(axis, right, 100.0f, kAllLayers, rays, 2, QueryTriggers::Ignore), 2);
  EXPECT_EQ(rays[1].body, far);
  EXPECT_EQ(world.Queries().RaycastAll(axis, right, 100.0f, LayerBit(0), rays), 1);
  EXPECT_EQ(rays[0].body, far);
}

TEST_F(QueryScene, LinecastStopsAtTheFirstHitAndEndsAtItsEnd) {
  RaycastHit hit;
  ASSERT_TRUE(world.Queries().Linecast({6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, kAllLayers, hit));
  EXPECT_EQ(hit.body, far);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  // The segment ends 0.1 before the box's face at 4.5.
  EXPECT_FALSE(world.Queries().Linecast({6.0f, 0.0f, 0.0f}, {4.6f, 0.0f, 0.0f}, kAllLayers, hit));
  ASSERT_TRUE(world.Queries().Linecast({6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, LayerBit(1), hit));
  EXPECT_EQ(hit.body, nearSphere);
}

TEST_F(QueryScene, ZeroLengthSphereCastIsTheOverlap) {
  const glm::vec3 centre(0.5f, 0.0f, 0.0f);
  // The far box's face at x = 3.5 is exactly 3 from the centre, so the two queries must agree even
  // on a shape that is just touched.
  world.Queries().OverlapSphere(centre, 3.0f, kAllLayers, overlaps);
  world.Queries().SphereCastAll(centre, 3.0f, {0.0f, 0.0f, 1.0f}, 0.0f, kAllLayers, rays);
  ASSERT_EQ(rays.size(), overlaps.size());
  for (std::size_t i = 0; i < rays.size(); ++i) {
    EXPECT_EQ(rays[i].body, overlaps[i].body);
    EXPECT_EQ(rays[i].shape, overlaps[i].shape);
  }
  // A real sweep adds what lies ahead, after what it started in.
  world.Queries().SphereCastAll({-2.0f, 0.0f, 0.0f}, 0.3f, {1.0f, 0.0f, 0.0f}, 20.0f, kAllLayers, rays);
  // At the start the sphere reaches z = -0.3 and 0.3 and so already overlaps both boxes of the
  // pair, which come first at distance 0.
  ASSERT_EQ(rays.size(), 5u);
  EXPECT_EQ(rays[0].body, pair);
  EXPECT_EQ(rays[1].body, pair);
  EXPECT_EQ(rays[0].distance, 0.0f);
  EXPECT_EQ(rays[2].body, nearSphere);
  // Contact comes when the centres are 0.3 + 0.5 = 0.8 apart, with the cast sphere at x = 0.2, 2.2
  // from its start.
  EXPECT_NEAR(rays[2].distance, 2.2f, 1e-2f);
  EXPECT_EQ(rays[4].body, far);
}

}  // namespace
}  // namespace physicstest
