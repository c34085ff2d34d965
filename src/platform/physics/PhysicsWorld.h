#pragma once
// One Bullet dynamics world stepped at a fixed rate: bodies, joints, layers, new contacts and queries.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsJoint.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsQueries.h"
#include "platform/physics/PhysicsTypes.h"

class btBroadphaseInterface;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace platform {

class BoundedPairCache;
class PhysicsPairFilter;
class PooledDispatcher;
class PooledSolver;

class PhysicsWorld {
 public:
  /// Pairs of shapes that may touch or nearly, for each shape the world holds: in a heap of equal bricks each is
  /// near its 26 neighbours, 13 pairs a brick; a pile of bodies placed inside each other holds hundreds.
  static constexpr int kPairsPerShape = 64;
  /// Room for a small scene's pairs whatever its count of shapes.
  static constexpr int kMinPairBound = 4096;
  /// The memory budget: a pair of shapes costs up to about 4 KB (its manifold and algorithm, the solver rows of its
  /// four points, the pools' room to grow), so 256 MB at most; the heaviest pile of debris measured holds 40 000.
  static constexpr int kMaxPairBound = 1 << 16;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  glm::vec3 Gravity() const { return curGravity; }
  void SetGravity(glm::vec3 gravity);

  // Exactly one Bullet step of dt, so equal build-up and inputs give bit-identical states.
  void Step(float dt);

  // nullptr (and an error line) for a body without shapes or with a layer outside 0..31.
  PhysicsBody* AddBody(const BodyDesc& desc);
  // Removes the body's joints first; its pairs in this step's lists then hold nullptr for it.
  void RemoveBody(PhysicsBody* body);

  PhysicsJoint* AddJoint(const JointDesc& desc);
  void RemoveJoint(PhysicsJoint* joint);

  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  void SetKinematicContacts(bool on);
  bool KinematicContacts() const { return myLayers.KinematicContacts(); }

  // The most shape pairs whose bodies' boxes may overlap at once, for a world of `shapes` shapes: beyond it, new
  // pairs wait until others part (and are neither touching nor reported meanwhile).
  static int PairBound(std::int64_t shapes);
  int PairBound() const { return PairBound(curShapes); }
  // Whether a new pair had to wait for room since the last call.
  bool TakeWaitedPairs();

  // Pairs that began touching in the last step, ascending by (a's id, b's id); valid until the next step.
  const std::vector<ContactPair>& NewContacts() const { return myContacts.NewContacts(); }
  const std::vector<ContactPair>& NewTriggers() const { return myContacts.NewTriggers(); }

  // Dynamic bodies, triggers aside, that were deeper than `depth` inside each other as the last step began (the
  // solver then pushes them apart), ascending by (a's id, b's id). After the first step: bodies a scene placed
  // inside each other.
  void Penetrations(float depth, std::vector<Penetration>& found) const;

  const PhysicsQueries& Queries() const { return *myQueries; }

  // Wireframes of every shape and joint, for a renderer's debug pass.
  void DebugLines(std::vector<DebugLine>& lines);
  PhysicsStats Stats() const;
  // Time spent inside Bullet's own steps since the world was made: splits a frame's cost into Bullet's and ours.
  double BulletSeconds() const { return curBulletSeconds; }

  // Every body with its Bullet body, in the order Bullet steps them (a body whose motion type changed moves to
  // the end): lets tools mirror the world without owning it, down to the order its solver meets the contacts in.
  template <class Visit>
  void ForEachBody(Visit&& visit) const {
    for (int i = 0; i < NativeCount(); ++i) {
      if (const PhysicsBody* body = NativeBodyAt(i)) visit(*body, static_cast<const btRigidBody&>(body->Native()));
    }
  }

 private:
  friend class PhysicsBody;

  int NativeCount() const;
  const PhysicsBody* NativeBodyAt(int index) const;

  void CountShapes(int change);
  void Insert(PhysicsBody& body);
  void Reinsert(PhysicsBody& body);
  void RefreshFilter(PhysicsBody& body);
  void UpdateBounds(PhysicsBody& body);
  void DetachJointsOf(const PhysicsBody& body);
  bool Owns(const PhysicsBody* body) const;

  glm::vec3 curGravity{0.0f, -9.81f, 0.0f};
  PhysicsLayers myLayers;
  std::unique_ptr<btDefaultCollisionConfiguration> myConfig;
  std::unique_ptr<PooledDispatcher> myDispatcher;
  std::unique_ptr<PhysicsPairFilter> myPairFilter;
  std::unique_ptr<BoundedPairCache> myPairCache;
  std::unique_ptr<btBroadphaseInterface> myBroadphase;
  std::unique_ptr<PooledSolver> mySolver;
  std::unique_ptr<btDiscreteDynamicsWorld> myDynamics;
  std::unique_ptr<PhysicsQueries> myQueries;
  ContactTracker myContacts;
  std::vector<std::unique_ptr<PhysicsBody>> myBodies;  // creation order
  std::vector<std::unique_ptr<PhysicsJoint>> myJoints;
  std::uint32_t curNextId = 1;
  std::int64_t curShapes = 0;
  double curBulletSeconds = 0.0;
  bool curStructureChanged = true;  // a body was added or re-added, or its pairs dropped, since the last step
};

}  // namespace platform
