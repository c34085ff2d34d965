#include "RawBulletCopy.h"

#include <algorithm>

namespace bench {
namespace {
constexpr float kStep = 0.02f;
}  // namespace

RawBulletCopy::RawBulletCopy(const platform::PhysicsWorld& source)
    : myDispatcher(&myConfig), myWorld(&myDispatcher, &myBroadphase, &mySolver, &myConfig) {
  myWorld.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  myWorld.setForceUpdateAllAabbs(false);  // as the game's world: resting bodies keep their boxes
  source.ForEachBody([this](const platform::PhysicsBody&, const btRigidBody& body) { Copy(body); });
  source.ForEachBody([this](const platform::PhysicsBody&, const btRigidBody& body) { CopyJoints(body); });
}

RawBulletCopy::~RawBulletCopy() {
  for (auto& joint : myJoints) myWorld.removeConstraint(joint.get());
  for (auto& body : myBodies) myWorld.removeRigidBody(body.get());
}

void RawBulletCopy::Step() { myWorld.stepSimulation(kStep, 0, kStep); }

int RawBulletCopy::Awake() const {
  return static_cast<int>(std::count_if(myBodies.begin(), myBodies.end(), [](const auto& body) {
    return !body->isStaticObject() && body->getActivationState() != ISLAND_SLEEPING;
  }));
}

void RawBulletCopy::Copy(const btRigidBody& from) {
  const btScalar inverseMass = from.getInvMass();
  const btScalar mass = inverseMass > 0.0f ? 1.0f / inverseMass : 0.0f;
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, const_cast<btCollisionShape*>(from.getCollisionShape()),
                                                mass > 0.0f ? from.getLocalInertia() : btVector3(0, 0, 0));
  info.m_startWorldTransform = from.getWorldTransform();
  info.m_linearDamping = from.getLinearDamping();
  info.m_angularDamping = from.getAngularDamping();
  info.m_friction = from.getFriction();
  info.m_rollingFriction = from.getRollingFriction();
  info.m_restitution = from.getRestitution();
  info.m_linearSleepingThreshold = from.getLinearSleepingThreshold();
  info.m_angularSleepingThreshold = from.getAngularSleepingThreshold();
  auto body = std::make_unique<btRigidBody>(info);
  body->setCollisionFlags(from.getCollisionFlags());
  body->setFlags(from.getFlags());
  body->setLinearFactor(from.getLinearFactor());
  body->setAngularFactor(from.getAngularFactor());
  body->setCcdMotionThreshold(from.getCcdMotionThreshold());
  body->setCcdSweptSphereRadius(from.getCcdSweptSphereRadius());
  const btBroadphaseProxy* proxy = from.getBroadphaseHandle();
  myWorld.addRigidBody(body.get(), proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask);
  body->setGravity(from.getGravity());
  body->setLinearVelocity(from.getLinearVelocity());
  body->setAngularVelocity(from.getAngularVelocity());
  body->forceActivationState(from.getActivationState());
  body->setDeactivationTime(from.getDeactivationTime());
  myCopies[&from] = body.get();
  myBodies.push_back(std::move(body));
}

// Bullet lists a joint on both its bodies when they do not collide with each other: copied from body a's list.
// A joint whose bodies collide is on neither list; the joint counters show whether any was missed.
void RawBulletCopy::CopyJoints(const btRigidBody& from) {
  // Bullet has no const reader of the list; nothing is changed through it.
  btRigidBody& source = const_cast<btRigidBody&>(from);
  for (int i = 0; i < source.getNumConstraintRefs(); ++i) {
    const btTypedConstraint& joint = *source.getConstraintRef(i);
    if (&joint.getRigidBodyA() != &from) continue;
    const auto b = myCopies.find(&joint.getRigidBodyB());
    std::unique_ptr<btTypedConstraint> copy = CopyJoint(joint, *myCopies.at(&from),
                                                        b == myCopies.end() ? nullptr : b->second);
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
