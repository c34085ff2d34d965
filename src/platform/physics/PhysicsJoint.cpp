/*
 * Joins a body to another body, or uses Bullet's one-body form when there is no second, through a
 * cone-twist or hinge constraint. One world frame is built from the description and expressed in
 * each body's space, so the poses at construction define the joint's rest position. The dynamics
 * world and both bodies must stay alive until Detach or the destructor has removed the constraint.
 */
#include "platform/physics/PhysicsJoint.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsBody.h"

namespace platform {

namespace {

// Expects a unit vector: the 0.9 test picks a helper axis well away from v, so the cross product
// cannot vanish.
glm::vec3 AnyPerpendicular(glm::vec3 v) {
  glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  return glm::normalize(glm::cross(v, other));
}

// A world frame at the anchor whose x axis is x and whose z axis is hintZ made square to x.
btTransform WorldFrame(glm::vec3 anchor, glm::vec3 x, glm::vec3 hintZ) {
  x = glm::normalize(x);
  // Removes the part of the hint along x: x (1, 0, 0) with hint (1, 0, 1) leaves (0, 0, 1). A hint
  // parallel to x leaves nothing, and any perpendicular is used instead.
  glm::vec3 z = hintZ - x * glm::dot(hintZ, x);
  z = glm::length(z) > 1e-4f ? glm::normalize(z) : AnyPerpendicular(x);
  glm::vec3 y = glm::cross(z, x);
  // The constructor takes its values row by row, so the columns are the x, y and z axes.
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  return btTransform(basis, ToBullet(anchor));
}

// Bullet twists a cone about the frame's x axis and swings it about z (swing 1) and y (swing 2); a hinge turns about z.
btTransform FrameOf(const JointDesc& desc) {
  // The axis goes in as the z hint with an x already square to it, so it is kept as the z axis.
  if (desc.kind == JointKind::Hinge) return WorldFrame(desc.anchor, AnyPerpendicular(glm::normalize(desc.axis)), desc.axis);
  return WorldFrame(desc.anchor, desc.axis, desc.swingAxis);
}

std::unique_ptr<btTypedConstraint> MakeConeTwist(const JointDesc& desc, btRigidBody& a, btRigidBody* b,
                                                 const btTransform& frame) {
  // Uses Bullet's own transform instead of the body's pose, because constraint frames are relative
  // to Bullet's object, which may have a shape offset folded in.
  btTransform frameA = a.getWorldTransform().inverse() * frame;
  std::unique_ptr<btConeTwistConstraint> joint;
  if (b) {
    joint = std::make_unique<btConeTwistConstraint>(a, *b, frameA, b->getWorldTransform().inverse() * frame);
  } else {
    joint = std::make_unique<btConeTwistConstraint>(a, frameA);
  }
  joint->setLimit(desc.swing1Limit, desc.swing2Limit, desc.twistLimit);
  return joint;
}

std::unique_ptr<btTypedConstraint> MakeHinge(const JointDesc& desc, btRigidBody& a, btRigidBody* b,
                                             const btTransform& frame) {
  btTransform frameA = a.getWorldTransform().inverse() * frame;
  std::unique_ptr<btHingeConstraint> joint;
  if (b) {
    joint = std::make_unique<btHingeConstraint>(a, *b, frameA, b->getWorldTransform().inverse() * frame);
  } else {
    joint = std::make_unique<btHingeConstraint>(a, frameA);
  }
  // Angles are in radians, and Bullet treats a low limit above the high one as no limit.
  joint->setLimit(desc.lowLimit, desc.highLimit);
  return joint;
}

}  // namespace

PhysicsJoint::PhysicsJoint(btDiscreteDynamicsWorld& dynamics, const JointDesc& desc)
    : myDynamics(dynamics), myKind(desc.kind), myA(desc.a), myB(desc.b) {
  btRigidBody* b = myB ? &myB->Native() : nullptr;
  btTransform frame = FrameOf(desc);
  myConstraint = myKind == JointKind::Hinge ? MakeHinge(desc, myA->Native(), b, frame)
                                            : MakeConeTwist(desc, myA->Native(), b, frame);
  // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
  // negation.
  myDynamics.addConstraint(myConstraint.get(), !desc.collideConnected);
}

PhysicsJoint::~PhysicsJoint() { Detach(); }

void PhysicsJoint::Detach() {
  if (!myConstraint) return;
  // The world holds a plain pointer to the constraint, so it has to let go before the constraint
  // is freed. Later calls return early.
  myDynamics.removeConstraint(myConstraint.get());
  myConstraint.reset();
  myA = nullptr;
  myB = nullptr;
}

}  // namespace platform
