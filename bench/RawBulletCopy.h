#pragma once
// A game world's bodies copied into a bare Bullet world, as a hand-made game would hold them: shapes of its own,
// masses, poses, velocities, damping, friction, layer filter bits, flags and sleeping state, joints, static bodies
// too, in the order the game's world steps them (Bullet's solver meets contacts in body order, and a heap solved
// in another order settles differently). The benchmarks step it beside the game to show what the game adds over
// Bullet itself.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "BenchGame.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PhysicsWorld.h"

namespace bench {

class RawBulletCopy {
 public:
  explicit RawBulletCopy(const platform::PhysicsWorld& source);
  ~RawBulletCopy();
  RawBulletCopy(const RawBulletCopy&) = delete;
  RawBulletCopy& operator=(const RawBulletCopy&) = delete;

  // Fixed steps of 0.02 s, as the game takes them.
  void Steps(int count);
  // The copy holds the game's bodies again: bodies the game dropped leave, new ones are copied with their pose,
  // velocities and sleeping state (a character that dies goes limp as new bodies), and a body whose motion type
  // changed takes its game body's state. The bodies both hold keep their own heap: placed where the game's are,
  // the copy's contacts would start cold and the heap would spread, so it would hold fewer contacts than the
  // game's and cost Bullet less.
  void Match(const platform::PhysicsWorld& source);
  // The same pushes the game gave its free bodies.
  void Blast(std::span<const Explosion> explosions);
  int Awake() const;
  int ActivePoints() { return platform::ActiveContactPoints(myDispatcher); }
  int Count() const { return static_cast<int>(myBodies.size()); }
  int JointCount() const { return static_cast<int>(myJoints.size()); }

 private:
  using Copies = std::unordered_map<const btRigidBody*, btRigidBody*>;  // the game's body and its copy

  btCollisionShape* CopyShape(const btCollisionShape& shape);
  btRigidBody* Copy(const btRigidBody& from);
  void CopyJoints(const btRigidBody& from, const Copies& copies);
  void DropAllBut(const Copies& kept);
  void Insert(const btRigidBody& from, btRigidBody& copy);
  void Follow(const btRigidBody& from, btRigidBody& copy);
  static std::unique_ptr<btTypedConstraint> CopyJoint(const btTypedConstraint& joint, btRigidBody& a, btRigidBody* b);

  btDefaultCollisionConfiguration myConfig;
  btCollisionDispatcher myDispatcher;
  btDbvtBroadphase myBroadphase;
  btSequentialImpulseConstraintSolver mySolver;
  btDiscreteDynamicsWorld myWorld;
  std::vector<std::unique_ptr<btCollisionShape>> myShapes;
  std::vector<std::unique_ptr<btRigidBody>> myBodies;
  std::vector<std::unique_ptr<btTypedConstraint>> myJoints;
  std::unordered_map<std::uint32_t, btRigidBody*> myCopies;  // by the game's body id; nullptr: not copied
};

}  // namespace bench
