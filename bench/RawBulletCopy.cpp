#include "RawBulletCopy.h"

#include <algorithm>
#include <unordered_set>

namespace bench {
namespace {
constexpr float kStep = 0.02f;
constexpr int kMotionFlags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT;

// A character that died in the game went limp there: its bones fall as bodies with mass from then on.
bool MovesOtherwise(const btRigidBody& from, const btRigidBody& copy) {
  return (from.getCollisionFlags() & kMotionFlags) != (copy.getCollisionFlags() & kMotionFlags) ||
         from.getInvMass() != copy.getInvMass();
}
}  // namespace

RawBulletCopy::RawBulletCopy(const platform::PhysicsWorld& source)
    : myDispatcher(&myConfig), myWorld(&myDispatcher, &myBroadphase, &mySolver, &myConfig) {
  myWorld.setGravity(btVector3(source.Gravity().x, source.Gravity().y, source.Gravity().z));
  myWorld.setForceUpdateAllAabbs(false);  // as the game's world: resting bodies keep their boxes
  Match(source);
}

RawBulletCopy::~RawBulletCopy() {
  for (auto& joint : myJoints) myWorld.removeConstraint(joint.get());
  for (auto& body : myBodies) myWorld.removeRigidBody(body.get());
}

void RawBulletCopy::Steps(int count) {
  for (int step = 0; step < count; ++step) myWorld.stepSimulation(kStep, 0, kStep);
}

// Bodies are known by the game's ids: a body the game dropped may leave its address to a new one.
void RawBulletCopy::Match(const platform::PhysicsWorld& source) {
  Copies copies;
  // In the order the game's world steps them: a body whose motion changes goes to the end of both worlds alike.
  std::vector<std::pair<const btRigidBody*, btRigidBody*>> kept;
  std::vector<std::pair<const btRigidBody*, std::uint32_t>> added;
  std::unordered_map<std::uint32_t, btRigidBody*> byId;
  source.ForEachBody([&](const platform::PhysicsBody& body, const btRigidBody& native) {
    const auto known = myCopies.find(body.Id());
    if (known == myCopies.end()) {
      added.emplace_back(&native, body.Id());
      return;
    }
    copies[&native] = known->second;
    kept.emplace_back(&native, known->second);
    byId[body.Id()] = known->second;
  });
  DropAllBut(copies);
  for (const auto& [from, copy] : kept) {
    if (copy && MovesOtherwise(*from, *copy)) Follow(*from, *copy);
  }
  for (const auto& [body, id] : added) byId[id] = copies[body] = Copy(*body);
  for (const auto& [body, id] : added) CopyJoints(*body, copies);
  myCopies = std::move(byId);
}

// Copies whose game body is gone leave, with their joints.
void RawBulletCopy::DropAllBut(const Copies& kept) {
  std::unordered_set<const btRigidBody*> keep;
  for (const auto& [from, copy] : kept) keep.insert(copy);
  const auto gone = [&](const btRigidBody& body) { return &body != &btTypedConstraint::getFixedBody() && !keep.contains(&body); };
  std::erase_if(myJoints, [&](const std::unique_ptr<btTypedConstraint>& joint) {
    if (!gone(joint->getRigidBodyA()) && !gone(joint->getRigidBodyB())) return false;
    myWorld.removeConstraint(joint.get());
    return true;
  });
  std::erase_if(myBodies, [&](const std::unique_ptr<btRigidBody>& body) {
    if (keep.contains(body.get())) return false;
    myWorld.removeRigidBody(body.get());
    return true;
  });
}

// Pose, velocities, sleeping state and motion type as the game body's now.
void RawBulletCopy::Follow(const btRigidBody& from, btRigidBody& copy) {
  if (MovesOtherwise(from, copy)) {
    myWorld.removeRigidBody(&copy);
    const btScalar inverseMass = from.getInvMass();
    copy.setMassProps(inverseMass > 0.0f ? 1.0f / inverseMass : 0.0f,
                      inverseMass > 0.0f ? from.getLocalInertia() : btVector3(0, 0, 0));
    copy.setCollisionFlags((copy.getCollisionFlags() & ~kMotionFlags) | (from.getCollisionFlags() & kMotionFlags));
    Insert(from, copy);
  }
  copy.setWorldTransform(from.getWorldTransform());
  copy.setInterpolationWorldTransform(from.getInterpolationWorldTransform());
  copy.setLinearVelocity(from.getLinearVelocity());
  copy.setAngularVelocity(from.getAngularVelocity());
  copy.setInterpolationLinearVelocity(from.getInterpolationLinearVelocity());
  copy.setInterpolationAngularVelocity(from.getInterpolationAngularVelocity());
  copy.forceActivationState(from.getActivationState());
  copy.setDeactivationTime(from.getDeactivationTime());
  myWorld.updateSingleAabb(&copy);
}

// As the game's explosion force: linear fall-off to the radius, straight up from the centre itself.
void RawBulletCopy::Blast(std::span<const Explosion> explosions) {
  for (const Explosion& explosion : explosions) {
    const btVector3 centre(explosion.centre.x, explosion.centre.y, explosion.centre.z);
    for (const auto& body : myBodies) {
      if (body->isStaticOrKinematicObject()) continue;
      const btVector3 away = body->getWorldTransform().getOrigin() - centre;
      const float distance = away.length();
      if (distance >= explosion.radius) continue;
      const btVector3 direction = distance > 1e-6f ? away / distance : btVector3(0.0f, 1.0f, 0.0f);
      body->applyCentralImpulse(direction * (explosion.strength * (1.0f - distance / explosion.radius)));
      body->activate(true);
    }
  }
}

int RawBulletCopy::Awake() const {
  return static_cast<int>(std::count_if(myBodies.begin(), myBodies.end(), [](const auto& body) {
    return !body->isStaticObject() && body->getActivationState() != ISLAND_SLEEPING;
  }));
}

btCollisionShape* RawBulletCopy::CopyShape(const btCollisionShape& shape) {
  std::unique_ptr<btCollisionShape> copy;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      copy = std::make_unique<btBoxShape>(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(shape).getRadius());
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      copy = std::make_unique<btCapsuleShape>(capsule.getRadius(), 2.0f * capsule.getHalfHeight());
      break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      auto parts = std::make_unique<btCompoundShape>(compound.getDynamicAabbTree() != nullptr, compound.getNumChildShapes());
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        parts->addChildShape(compound.getChildTransform(i), CopyShape(*compound.getChildShape(i)));
      }
      copy = std::move(parts);
      break;
    }
    default:
      return nullptr;  // the game makes no other shape
  }
  copy->setMargin(shape.getMargin());
  myShapes.push_back(std::move(copy));
  return myShapes.back().get();
}

btRigidBody* RawBulletCopy::Copy(const btRigidBody& from) {
  const btScalar inverseMass = from.getInvMass();
  const btScalar mass = inverseMass > 0.0f ? 1.0f / inverseMass : 0.0f;
  btCollisionShape* shape = CopyShape(*from.getCollisionShape());
  if (!shape) return nullptr;
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, mass > 0.0f ? from.getLocalInertia() : btVector3(0, 0, 0));
  info.m_startWorldTransform = from.getWorldTransform();
  info.m_linearDamping = from.getLinearDamping();
  info.m_angularDamping = from.getAngularDamping();
  info.m_friction = from.getFriction();
  info.m_rollingFriction = from.getRollingFriction();
  info.m_restitution = from.getRestitution();
  info.m_linearSleepingThreshold = from.getLinearSleepingThreshold();
  info.m_angularSleepingThreshold = from.getAngularSleepingThreshold();
  auto body = std::make_unique<btRigidBody>(info);
  // The game's contact speed callback stays with the game.
  body->setCollisionFlags(from.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  body->setFlags(from.getFlags());
  body->setLinearFactor(from.getLinearFactor());
  body->setAngularFactor(from.getAngularFactor());
  body->setCcdMotionThreshold(from.getCcdMotionThreshold());
  body->setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
  Insert(from, *body);
  Follow(from, *body);
  myBodies.push_back(std::move(body));
  return myBodies.back().get();
}

// Into the world with the game body's filter bits, then its own gravity: adding a body gives it the world's.
void RawBulletCopy::Insert(const btRigidBody& from, btRigidBody& copy) {
  const btBroadphaseProxy* proxy = from.getBroadphaseHandle();
  myWorld.addRigidBody(&copy, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
  copy.setGravity(from.getGravity());
}

// Bullet lists a joint on both its bodies when they do not collide with each other: copied from body a's list.
// A joint whose bodies collide is on neither list; the joint counters show whether any was missed.
void RawBulletCopy::CopyJoints(const btRigidBody& from, const Copies& copies) {
  // Bullet has no const reader of the list; nothing is changed through it.
  btRigidBody& source = const_cast<btRigidBody&>(from);
  const auto a = copies.find(&from);
  if (a == copies.end() || !a->second) return;
  for (int i = 0; i < source.getNumConstraintRefs(); ++i) {
    const btTypedConstraint& joint = *source.getConstraintRef(i);
    if (&joint.getRigidBodyA() != &from) continue;
    const auto b = copies.find(&joint.getRigidBodyB());
    std::unique_ptr<btTypedConstraint> copy = CopyJoint(joint, *a->second, b == copies.end() ? nullptr : b->second);
    if (!copy) continue;
    copy->setEnabled(joint.isEnabled());
    copy->setBreakingImpulseThreshold(joint.getBreakingImpulseThreshold());
    myWorld.addConstraint(copy.get(), true);
    myJoints.push_back(std::move(copy));
  }
}

std::unique_ptr<btTypedConstraint> RawBulletCopy::CopyJoint(const btTypedConstraint& joint, btRigidBody& a, btRigidBody* b) {
  if (joint.getConstraintType() == HINGE_CONSTRAINT_TYPE) {
    const auto& hinge = static_cast<const btHingeConstraint&>(joint);
    auto copy = b ? std::make_unique<btHingeConstraint>(a, *b, hinge.getAFrame(), hinge.getBFrame())
                  : std::make_unique<btHingeConstraint>(a, hinge.getAFrame());
    copy->setLimit(hinge.getLowerLimit(), hinge.getUpperLimit());
    return copy;
  }
  if (joint.getConstraintType() == CONETWIST_CONSTRAINT_TYPE) {
    const auto& cone = static_cast<const btConeTwistConstraint&>(joint);
    auto copy = b ? std::make_unique<btConeTwistConstraint>(a, *b, cone.getAFrame(), cone.getBFrame())
                  : std::make_unique<btConeTwistConstraint>(a, cone.getAFrame());
    copy->setLimit(cone.getSwingSpan1(), cone.getSwingSpan2(), cone.getTwistSpan());
    return copy;
  }
  return nullptr;
}

}  // namespace bench
