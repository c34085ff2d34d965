// Body behaviour the game leans on: explosion fall-off, layer and motion-type changes, world bounds.
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include "PhysicsTestScene.h"

namespace physicstest {
namespace {

// The blast is centred on the origin, so the position gives both the distance and the direction of
// the push.
struct BlastCase {
  glm::vec3 position;
  float upwardsModifier;
  glm::vec3 expectedVelocity;
};

class ExplosionForce : public ::testing::TestWithParam<BlastCase> {};

// Force 10 on a 2 kg body, radius 5: speed 5 * (1 - distance / 5), zero from the rim outwards.
TEST_P(ExplosionForce, FallsOffLinearlyWithDistance) {
  PhysicsWorld world;
  BodyDesc desc = Body({Sphere(0.1f)}, GetParam().position, 2.0f);
  desc.useGravity = false;
  PhysicsBody* body = world.AddBody(desc);
  body->AddExplosionForce(10.0f, glm::vec3(0.0f), 5.0f, GetParam().upwardsModifier);
  // Read without a step in between: the blast changes the velocity at once, by force / mass = 5 at
  // the centre.
  const glm::vec3 velocity = body->Velocity();
  EXPECT_NEAR(velocity.x, GetParam().expectedVelocity.x, 1e-4f);
  EXPECT_NEAR(velocity.y, GetParam().expectedVelocity.y, 1e-4f);
  EXPECT_NEAR(velocity.z, GetParam().expectedVelocity.z, 1e-4f);
}

// The length of (2, 1, 0). In the last case the centre drops by 1 to (0, -1, 0), from where the
// body at (2, 0, 0) lies in the direction (2, 1, 0). The speed still comes from the true distance
// of 2: 5 * (1 - 2 / 5) = 3.
const float kRootFive = std::sqrt(5.0f);

INSTANTIATE_TEST_SUITE_P(
    Distances, ExplosionForce,
    ::testing::Values(BlastCase{{1.0f, 0.0f, 0.0f}, 0.0f, {4.0f, 0.0f, 0.0f}},
                      BlastCase{{0.0f, 0.0f, -2.5f}, 0.0f, {0.0f, 0.0f, -2.5f}},
                      BlastCase{{4.5f, 0.0f, 0.0f}, 0.0f, {0.5f, 0.0f, 0.0f}},
                      BlastCase{{5.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
                      BlastCase{{7.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
                      // Lowering the centre tilts the push upwards; the fall-off still uses the true distance.
                      BlastCase{{2.0f, 0.0f, 0.0f}, 1.0f, glm::vec3(2.0f, 1.0f, 0.0f) / kRootFive * 3.0f}));

TEST(BodyLayer, ChangeTakesEffectAtOnce) {
  constexpr int kDebris = 16;
  PhysicsWorld world;
  AddGround(world);
  world.SetLayerCollision(kDebris, 0, false);
  PhysicsBody* ball = world.AddBody(Body({Sphere(0.25f)}, {0.0f, 0.25f, 0.0f}));
  // Three seconds at rest on the ground, so the layer change below has to undo a contact that
  // already exists.
  for (int step = 0; step < 150; ++step) world.Step(kDt);
  ASSERT_NEAR(ball->Position().y, 0.25f, 0.02f);

  ball->SetLayer(kDebris);
  std::vector<OverlapHit> hits;
  // No step has run since SetLayer, so queries must see the new layer straight away and no longer
  // find the ball under the old one.
  EXPECT_EQ(world.Queries().OverlapSphere(ball->Position(), 0.1f, LayerBit(kDebris), hits), 1);
  EXPECT_EQ(world.Queries().OverlapSphere(ball->Position(), 0.1f, LayerBit(0), hits), 0);
  // In 0.3 s a free fall covers about 0.44, enough to take the centre from 0.25 to below the
  // ground's top.
  for (int step = 0; step < 15; ++step) world.Step(kDt);
  EXPECT_LT(ball->Position().y, 0.0f);
}

TEST(BodyMotionType, KinematicHoldsStillAndDynamicFallsAgain) {
  PhysicsWorld world;
  PhysicsBody* box = world.AddBody(Body({Box(glm::vec3(0.5f))}, {0.0f, 5.0f, 0.0f}));
  // Gives the box a falling speed of about 0.196 before it is held. Had that speed been kept, the
  // release below would show twice as much after its first step.
  world.Step(kDt);
  box->SetKinematic(true);
  const glm::vec3 held = box->Position();
  for (int step = 0; step < 20; ++step) world.Step(kDt);
  EXPECT_EQ(box->Position(), held);
  EXPECT_FALSE(box->IsSleeping());

  box->SetKinematic(false);
  world.Step(kDt);
  EXPECT_NEAR(box->Velocity().y, -9.81f * kDt, 1e-5f);  // released at rest, not with a remembered speed
}

TEST(BodyBounds, CoverEachShapeAsPlaced) {
  PhysicsWorld world;
  // Turned 45 degrees about z, a half extent of 1 in x and y reaches cos 45 + sin 45 = 1.414 along
  // both axes. The z extent stays at 0.5.
  BodyDesc tilted = Body({Box({1.0f, 1.0f, 0.5f})}, {0.0f, 2.0f, 0.0f}, 0.0f);
  tilted.rotation = glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
  const Aabb tiltedBounds = world.AddBody(tilted)->Bounds();
  EXPECT_NEAR(tiltedBounds.max.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(tiltedBounds.min.y, 2.0f - std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(tiltedBounds.max.z, 0.5f, 1e-4f);

  // The sphere is centred at x = 10 - 2 = 8 and reaches down to 7.5; the box is centred at 13 and
  // reaches up to 13.25. The larger sphere sets the height of 0.5.
  PhysicsBody* pair = world.AddBody(Body({Sphere(0.5f, {-2.0f, 0.0f, 0.0f}), Box(glm::vec3(0.25f), {3.0f, 0.0f, 0.0f})},
                                         {10.0f, 0.0f, 0.0f}, 0.0f));
  const Aabb pairBounds = pair->Bounds();
  EXPECT_NEAR(pairBounds.min.x, 7.5f, 1e-4f);
  EXPECT_NEAR(pairBounds.max.x, 13.25f, 1e-4f);
  EXPECT_NEAR(pairBounds.max.y, 0.5f, 1e-4f);
  EXPECT_NEAR(pair->ShapeBounds(1).min.x, 12.75f, 1e-4f);
  EXPECT_NEAR(pair->ShapeBounds(1).max.y, 0.25f, 1e-4f);
}

// A static body's lone shape at an offset stands alone in Bullet, posed for the body; moving the body or setting it in
// motion keeps the shape where the body puts it.
TEST(BodyBounds, LoneShapeAtAnOffsetStaysWhereTheBodyPutsIt) {
  PhysicsWorld world;
  BodyDesc desc = Body({Box({1.0f, 0.5f, 0.5f}, {0.0f, -0.5f, 0.0f})}, {2.0f, 0.0f, 0.0f}, 0.0f);
  // The quarter turn carries the offset (0, -0.5, 0) to (0.5, 0, 0) and swaps the half extents to
  // 0.5 in x and 1 in y. The box therefore spans x from 2 to 3.
  desc.rotation = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));  // the offset points along +x
  PhysicsBody* body = world.AddBody(desc);
  // The body reports its own origin, not the centre of its shape at x = 2.5.
  EXPECT_EQ(body->Position(), glm::vec3(2.0f, 0.0f, 0.0f));
  EXPECT_NEAR(glm::dot(body->Rotation(), desc.rotation), 1.0f, 1e-6f);
  body->SetPosition({2.0f, 1.0f, 0.0f});
  EXPECT_NEAR(body->Position().y, 1.0f, 1e-6f);
  const Aabb bounds = body->Bounds();
  EXPECT_NEAR(bounds.min.x, 2.0f, 1e-4f);
  EXPECT_NEAR(bounds.max.x, 3.0f, 1e-4f);
  EXPECT_NEAR(bounds.min.y, 0.0f, 1e-4f);
  EXPECT_NEAR(bounds.max.y, 2.0f, 1e-4f);
  RaycastHit hit;
  // The ray falls through the middle of the box, whose top is at y = 2 after the move.
  ASSERT_TRUE(world.Queries().Raycast({2.5f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, kAllLayers, hit));
  EXPECT_EQ(hit.body, body);
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

  // A mass above zero turns the static body into a moving one. No step follows, so any change of
  // place would come from the switch itself and not from gravity.
  body->SetMass(1.0f);
  EXPECT_NEAR(body->Position().y, 1.0f, 1e-6f);
  EXPECT_NEAR(body->Bounds().max.x, 3.0f, 1e-4f);
  EXPECT_NEAR(body->Bounds().max.y, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace physicstest
