/*
 * Turns a body description into Bullet shapes and one rigid body, then keeps Bullet's state in
 * line with what the game asks for. Whether the body is static, kinematic or dynamic follows from
 * the kinematic flag and the mass, and ApplyMotionType derives flags, mass, inertia and gravity
 * from these two. A lone offset shape of a static body may stand in Bullet at the shape's place
 * instead of the body's, so poses pass through Pose on the way out and Placed on the way in.
 * Requested moves are only stored until PrepareStep applies them, before the simulation advances.
 */
#include "platform/physics/PhysicsBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {

// Floor for half extents and radii, so a zero or negative size gives a tiny shape instead of a
// degenerate one.
constexpr float kMinShapeSize = 0.001f;
constexpr float kDefaultBoxMargin = 0.04f;
// The swept sphere sits a little inside the body, so a sweep that stops it leaves the real shape touching.
constexpr float kSweptSphereShare = 0.9f;

// The margin is a fifth of the thinnest half extent, capped at the default: half extents (0.5,
// 0.5, 0.1) give 0.02, and from 0.2 upwards the full 0.04 applies.
std::unique_ptr<btCollisionShape> MakeBox(glm::vec3 halfExtents) {
  glm::vec3 half = glm::max(halfExtents, glm::vec3(kMinShapeSize));
  auto box = std::make_unique<btBoxShape>(ToBullet(half));
  // Bullet's margin lies inside the box; on thin bricks it must shrink or the box turns into a rounded blob.
  box->setMargin(std::min(kDefaultBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
  return box;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc) {
  float radius = std::max(desc.radius, kMinShapeSize);
  switch (desc.kind) {
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(radius);
    case ShapeKind::Capsule:
      // Bullet wants the distance between the cap centres, not the total height: height 2 with
      // radius 0.5 gives 1. A height below two radii gives 0, which leaves a sphere.
      return std::make_unique<btCapsuleShape>(radius, std::max(desc.height - 2.0f * radius, 0.0f));
    case ShapeKind::Box:
      break;
  }
  return MakeBox(desc.halfExtents);
}

// Radius of the largest sphere around the shape's centre that stays inside it. A box with half
// extents (1, 0.5, 0.2) gives 0.2.
float InnerRadiusOf(const ShapeDesc& desc) {
  if (desc.kind == ShapeKind::Box) return std::min({desc.halfExtents.x, desc.halfExtents.y, desc.halfExtents.z});
  return desc.radius;
}

// The comparison is exact on purpose: a shape off by a tiny amount still gets its placement
// honoured, at the cost of a compound.
bool IsPlacedAtOrigin(const ShapeDesc& desc) {
  return desc.offset == glm::vec3(0.0f) && desc.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Bullet rounds a box's corners by its margin and bounds it accordingly; the game frames the sharp box.
void ShapeAabb(const btCollisionShape& shape, const btTransform& pose, btVector3& low, btVector3& high) {
  if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) {
    shape.getAabb(pose, low, high);
    return;
  }
  btTransformAabb(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), 0.0f, pose, low, high);
}

// Bullet multiplies changes of velocity by these factors per axis, so 0 locks an axis and 1 leaves
// it free.
btVector3 Factors(glm::bvec3 locked) {
  return {locked.x ? 0.0f : 1.0f, locked.y ? 0.0f : 1.0f, locked.z ? 0.0f : 1.0f};
}

}  // namespace

PhysicsBody::PhysicsBody(PhysicsWorld& world, std::uint32_t id, const BodyDesc& desc)
    : myWorld(world),
      myId(id),
      myUserData(desc.userData),
      curLayer(desc.layer),
      curMass(std::max(desc.mass, 0.0f)),
      curKinematic(desc.kinematic),
      curUseGravity(desc.useGravity),
      curTrigger(desc.trigger),
      curContinuous(desc.continuous) {
  // Shapes come first because the construction info below needs the root shape. The description
  // must hold at least one, since BuildShapes reads the front.
  BuildShapes(desc.shapes);
  // The body starts with mass 0 and no motion state, so Bullet takes the start transform below.
  // ApplyMotionType sets the real mass once the object exists, and also moves the pose if the
  // shape gets folded.
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, const_cast<btCollisionShape*>(&RootShape()));
  info.m_startWorldTransform = btTransform(ToBullet(desc.rotation), ToBullet(desc.position));
  info.m_linearDamping = std::clamp(desc.linearDamping, 0.0f, 1.0f);
  info.m_angularDamping = std::clamp(desc.angularDamping, 0.0f, 1.0f);
  info.m_friction = desc.friction;
  info.m_restitution = desc.restitution;
  myBody = std::make_unique<btRigidBody>(info);
  myBody->setUserPointer(this);
  // The contact scan reads the id from Bullet's object, without a trip to this one.
  myBody->setUserIndex(static_cast<int>(myId));
  // Contacts of a trigger are still found, but the solver does not push anything because of them.
  if (curTrigger) {
    myBody->setCollisionFlags(myBody->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }
  SetLinearLock(desc.lockPosition);
  SetAngularLock(desc.lockRotation);
  ApplyMotionType();
  ApplyContinuous();
}

PhysicsBody::~PhysicsBody() = default;

// Keeps the smallest inner radius of all shapes, so the continuous sweep fits the thinnest one. A
// single shape at the origin needs no compound and serves as the root itself.
void PhysicsBody::BuildShapes(const std::vector<ShapeDesc>& shapes) {
  myInnerRadius = InnerRadiusOf(shapes.front());
  for (const ShapeDesc& shape : shapes) {
    myShapes.push_back(MakeShape(shape));
    myInnerRadius = std::min(myInnerRadius, InnerRadiusOf(shape));
  }
  if (shapes.size() == 1 && IsPlacedAtOrigin(shapes.front())) return;
  constexpr std::size_t kChildrenWorthATree = 8;
  // The first argument gives the compound a bounding tree over its children; with 8 or fewer they
  // are tested one by one.
  myCompound = std::make_unique<btCompoundShape>(shapes.size() > kChildrenWorthATree, static_cast<int>(shapes.size()));
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    btTransform local(ToBullet(shapes[i].rotation), ToBullet(shapes[i].offset));
    // The compound only points at its children, so myShapes must outlive it. Child index and shape
    // index stay equal, which ShapeBounds relies on.
    myCompound->addChildShape(local, myShapes[i].get());
  }
}

const btCollisionShape& PhysicsBody::RootShape() const {
  if (myCompound && !curFolded) return *myCompound;
  return *myShapes.front();
}

// A folded body stands in Bullet at pose * child, so the child's inverse is taken off again. With
// an offset of (0, 1, 0) and no rotation, a body at (5, 0, 0) stands at (5, 1, 0) in Bullet, and
// this returns (5, 0, 0).
btTransform PhysicsBody::Pose() const {
  const btTransform& placed = myBody->getWorldTransform();
  return curFolded ? placed * myCompound->getChildTransform(0).inverse() : placed;
}

// The reverse of Pose. A pose handed to Bullet without it would put a folded body off by its
// shape's offset.
btTransform PhysicsBody::Placed(const btTransform& pose) const {
  return curFolded ? pose * myCompound->getChildTransform(0) : pose;
}

void PhysicsBody::PlaceShapes() {
  // A static body's lone shape away from its origin stands on its own, the offset folded into the body's pose: Bullet
  // then pairs it as a plain shape instead of building a compound's algorithm for every new neighbour. Nothing
  // simulates a static body, so where its centre of mass lies does not matter; one set in motion takes its compound
  // back.
  const bool fold = IsStatic() && myCompound && myShapes.size() == 1;
  if (fold == curFolded) return;
  // Read before the flag flips, because Pose interprets Bullet's transform through the old value.
  const btTransform pose = Pose();
  curFolded = fold;
  myBody->setCollisionShape(const_cast<btCollisionShape*>(&RootShape()));
  myBody->setCenterOfMassTransform(Placed(pose));
}

// Has to run again after a change of mass or kinematic flag. Shapes are placed first, as the
// inertia below comes from the root shape.
void PhysicsBody::ApplyMotionType() {
  PlaceShapes();
  // Both flags are cleared to start afresh; setMassProps puts the static one back when the mass is
  // 0.
  int flags = myBody->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (curKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  myBody->setCollisionFlags(flags);
  // A kinematic body has mass 0 in Bullet but keeps curMass, so it regains its weight when it
  // turns dynamic.
  float mass = IsDynamic() ? curMass : 0.0f;
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (mass > 0.0f) RootShape().calculateLocalInertia(mass, inertia);
  myBody->setMassProps(mass, inertia);
  myBody->updateInertiaTensor();
  // Bullet reads a kinematic body's pose only while it is awake.
  myBody->forceActivationState(curKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  ApplyGravity();
}

// The flag stops Bullet from putting the world's gravity back when the body is added to the world.
// Without it, a body with gravity turned off would start falling after a reinsertion.
void PhysicsBody::ApplyGravity() {
  int flags = myBody->getFlags();
  myBody->setFlags(curUseGravity ? flags & ~BT_DISABLE_WORLD_GRAVITY : flags | BT_DISABLE_WORLD_GRAVITY);
  bool pulled = curUseGravity && IsDynamic();
  myBody->setGravity(pulled ? ToBullet(myWorld.Gravity()) : btVector3(0.0f, 0.0f, 0.0f));
}

// Bullet sweeps a body only when it moves further than the threshold in one step, and 0 turns the
// sweep off. An inner radius of 0.5 means sweeping a 0.45 sphere once a step covers more than 0.5.
void PhysicsBody::ApplyContinuous() {
  myBody->setCcdMotionThreshold(curContinuous ? myInnerRadius : 0.0f);
  myBody->setCcdSweptSphereRadius(curContinuous ? kSweptSphereShare * myInnerRadius : 0.0f);
}

// An invalid layer is logged and the old one stays. The new one is stored before the refresh,
// which gets nothing but the body to read it from.
void PhysicsBody::SetLayer(int layer) {
  if (!PhysicsLayers::IsValid(layer)) {
    Log::ErrorOnce("PhysicsBody::SetLayer: layer " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  curLayer = layer;
  myWorld.RefreshFilter(*this);
}

// Asking for the current state returns early and so keeps the velocities.
void PhysicsBody::SetKinematic(bool kinematic) {
  if (kinematic == curKinematic) return;
  curKinematic = kinematic;
  myBody->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  myBody->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  myWorld.Reinsert(*this);
}

// Crossing 0 turns a dynamic body static or back, which takes a reinsertion: 2 to 0 does, 2 to 5
// does not. A kinematic body only stores the mass for later.
void PhysicsBody::SetMass(float mass) {
  bool wasDynamic = IsDynamic();
  curMass = std::max(mass, 0.0f);
  if (wasDynamic != IsDynamic()) {
    myWorld.Reinsert(*this);
  } else {
    ApplyMotionType();
  }
}

void PhysicsBody::SetUseGravity(bool useGravity) {
  curUseGravity = useGravity;
  ApplyGravity();
  // A sleeping body would otherwise hang in the air after gravity is turned on.
  WakeUp();
}

void PhysicsBody::SetDamping(float linear, float angular) {
  myBody->setDamping(std::clamp(linear, 0.0f, 1.0f), std::clamp(angular, 0.0f, 1.0f));
}

void PhysicsBody::SetContinuous(bool continuous) {
  curContinuous = continuous;
  ApplyContinuous();
}

void PhysicsBody::SetLinearLock(glm::bvec3 locked) { myBody->setLinearFactor(Factors(locked)); }

void PhysicsBody::SetAngularLock(glm::bvec3 locked) { myBody->setAngularFactor(Factors(locked)); }

glm::vec3 PhysicsBody::Position() const { return ToGlm(Pose().getOrigin()); }

glm::quat PhysicsBody::Rotation() const { return ToGlm(Pose().getRotation()); }

void PhysicsBody::SetPosition(glm::vec3 position) { Teleport(position, Rotation()); }

void PhysicsBody::SetRotation(glm::quat rotation) { Teleport(Position(), rotation); }

void PhysicsBody::Teleport(glm::vec3 position, glm::quat rotation) {
  // Moving the previous pose along keeps Bullet from reading the jump as kinematic velocity.
  myBody->setCenterOfMassTransform(Placed(btTransform(ToBullet(rotation), ToBullet(position))));
  myWorld.UpdateBounds(*this);
  // Makes the next PrepareStep report a change, even for a static or sleeping body.
  curPlaced = true;
  WakeUp();
}

// Only stores the request; the last call before a step wins. Position and rotation are asked for
// separately, and the one not asked for keeps its current value.
void PhysicsBody::MovePosition(glm::vec3 position) {
  nextPosition = position;
  hasNextPosition = true;
}

void PhysicsBody::MoveRotation(glm::quat rotation) {
  nextRotation = rotation;
  hasNextRotation = true;
}

// The velocity is saved before the solver alters it, so contact code can still learn how fast the
// body came in. curPlaced is read after ApplyNextPose, which may set it, and cleared so that one
// placement counts for one step.
bool PhysicsBody::PrepareStep(float dt) {
  ApplyNextPose(dt);
  if (!curKinematic) lastVelocity = Velocity();
  const bool changes = curPlaced || (IsDynamic() && !IsSleeping());
  curPlaced = false;
  return changes;
}

void PhysicsBody::ApplyNextPose(float dt) {
  if (!hasNextPosition && !hasNextRotation) {
    // Without a request a kinematic body stands still, and the motion of an earlier step must not
    // linger.
    if (curKinematic) lastVelocity = glm::vec3(0.0f);
    return;
  }
  glm::vec3 to = hasNextPosition ? nextPosition : Position();
  glm::quat rotation = hasNextRotation ? nextRotation : Rotation();
  hasNextPosition = false;
  hasNextRotation = false;
  if (!curKinematic) {
    Teleport(to, rotation);
    return;
  }
  glm::vec3 from = Position();
  // The full requested motion, before the sweep below may shorten it: 0.1 units in a dt of 0.02
  // give 5. dt must not be 0.
  lastVelocity = (to - from) / dt;
  // A fraction of 0.25 on a move of 4 units stops the body after 1. The rest is dropped, not
  // carried into the next step, while the rotation is applied in full.
  if (curContinuous) to = from + (to - from) * myWorld.Queries().SweepFraction(*this, from, to);
  // Bullet derives the velocity that pushes other bodies from the previous pose, kept in the interpolation pose.
  myBody->setWorldTransform(Placed(btTransform(ToBullet(rotation), ToBullet(to))));
  curPlaced = true;
}

glm::vec3 PhysicsBody::Velocity() const { return ToGlm(myBody->getLinearVelocity()); }

void PhysicsBody::SetVelocity(glm::vec3 velocity) {
  // The solver would read a velocity on a static or kinematic body as a moving surface.
  if (!IsDynamic()) return;
  myBody->setLinearVelocity(ToBullet(velocity));
  WakeUp();
}

glm::vec3 PhysicsBody::Gravity() const { return ToGlm(myBody->getGravity()); }

glm::vec3 PhysicsBody::AngularVelocity() const { return ToGlm(myBody->getAngularVelocity()); }

void PhysicsBody::SetAngularVelocity(glm::vec3 velocity) {
  if (!IsDynamic()) return;
  myBody->setAngularVelocity(ToBullet(velocity));
  WakeUp();
}

// Forces add up until the step, impulses change the velocity at once. The two modes that ignore
// mass multiply by it to cancel Bullet's division: an acceleration of 10 on mass 2 becomes a force
// of 20.
void PhysicsBody::AddForce(glm::vec3 force, ForceMode mode) {
  if (!IsDynamic()) return;
  btVector3 value = ToBullet(force);
  switch (mode) {
    case ForceMode::Force:
      myBody->applyCentralForce(value);
      break;
    case ForceMode::Acceleration:
      myBody->applyCentralForce(value * curMass);
      break;
    case ForceMode::Impulse:
      myBody->applyCentralImpulse(value);
      break;
    case ForceMode::VelocityChange:
      myBody->applyCentralImpulse(value * curMass);
      break;
  }
  WakeUp();
}

void PhysicsBody::AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier,
                                    ForceMode mode) {
  glm::vec3 position = Position();
  float distance = glm::distance(position, centre);
  if (radius > 0.0f && distance >= radius) return;
  // With radius 10 and distance 4 the body gets 0.6 of the force. A radius of 0 or less means no
  // limit and no falloff.
  float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // Lowering the centre tilts the push upwards: a body 3 to the side at the same height, with a
  // modifier of 3, is thrown at 45 degrees.
  glm::vec3 away = position - (centre - glm::vec3(0.0f, upwardsModifier, 0.0f));
  float length = glm::length(away);
  // A body sitting on the centre has no direction away from it: it is thrown straight up.
  glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
  AddForce(direction * (force * falloff), mode);
}

bool PhysicsBody::IsSleeping() const { return myBody->getActivationState() == ISLAND_SLEEPING; }

// Also restarts Bullet's countdown to sleep. Other motion types are ignored, so callers need not
// check first.
void PhysicsBody::WakeUp() {
  if (IsDynamic()) myBody->activate(true);
}

void PhysicsBody::Sleep() {
  if (!IsDynamic()) return;
  // Cleared so that the body does not resume its old motion when something wakes it.
  myBody->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
  myBody->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
  myBody->forceActivationState(ISLAND_SLEEPING);
}

// Starts from shape 0 rather than an empty box, which works because a body has at least one shape.
Aabb PhysicsBody::Bounds() const {
  Aabb bounds = ShapeBounds(0);
  for (int i = 1; i < ShapeCount(); ++i) {
    const Aabb shape = ShapeBounds(i);
    bounds = {glm::min(bounds.min, shape.min), glm::max(bounds.max, shape.max)};
  }
  return bounds;
}

Aabb PhysicsBody::ShapeBounds(int shape) const {
  if (shape < 0 || shape >= ShapeCount()) {
    Log::Error("PhysicsBody::ShapeBounds: no shape " + std::to_string(shape));
    return {Position(), Position()};
  }
  const btTransform& pose = myBody->getWorldTransform();
  // Uses Bullet's transform, not Pose: a folded body already stands at its shape's place, and
  // applying the child transform again would count the offset twice.
  btTransform placed = myCompound && !curFolded ? pose * myCompound->getChildTransform(shape) : pose;
  btVector3 low;
  btVector3 high;
  ShapeAabb(*myShapes[static_cast<std::size_t>(shape)], placed, low, high);
  return {ToGlm(low), ToGlm(high)};
}

}  // namespace platform
