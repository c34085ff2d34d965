#pragma once
// A game world's bodies copied into a bare Bullet world: same shapes (shared: Bullet only reads them in a step),
// masses, poses, velocities, damping, friction, layer filter bits and flags, joints, static bodies too. The
// benchmarks step it beside the game's own physics to show what the component layer adds.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace bench {

class RawBulletCopy {
 public:
  // The source must outlive the copy: they share shapes.
  explicit RawBulletCopy(const platform::PhysicsWorld& source);
  ~RawBulletCopy();
  RawBulletCopy(const RawBulletCopy&) = delete;
  RawBulletCopy& operator=(const RawBulletCopy&) = delete;

  // One fixed step of 0.02 s, as the game takes them.
  void Step();
  int Awake() const;
  int Count() const { return static_cast<int>(myBodies.size()); }
  int JointCount() const { return static_cast<int>(myJoints.size()); }

 private:
  void Copy(const btRigidBody& from);
  void CopyJoints(const btRigidBody& from);
  static std::unique_ptr<btTypedConstraint> CopyJoint(const btTypedConstraint& joint, btRigidBody& a, btRigidBody* b);

  btDefaultCollisionConfiguration myConfig;
  btCollisionDispatcher myDispatcher;
  btDbvtBroadphase myBroadphase;
  btSequentialImpulseConstraintSolver mySolver;
  btDiscreteDynamicsWorld myWorld;
  std::vector<std::unique_ptr<btRigidBody>> myBodies;
  std::vector<std::unique_ptr<btTypedConstraint>> myJoints;
  std::unordered_map<const btRigidBody*, btRigidBody*> myCopies;
};

}  // namespace bench
