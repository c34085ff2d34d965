/*
 * Owns one Bullet dynamics world and keeps the wrapper's bodies, joints and layer rules in step
 * with it. Candidate pairs go through a filter that reads the same layer matrix the setters
 * change. Adding, re-adding or refiltering a body marks the structure as changed; the next valid
 * Step uses that mark to reserve pair memory and to choose between collecting contacts and keeping
 * the last pairs, then clears it. Bodies and joints are handed out as raw pointers that last until
 * the matching remove call or the world's end.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PooledDispatcher.h"
#include "platform/physics/PooledSolver.h"

namespace platform {

// Lets the layer matrix, not Bullet's static/kinematic groups, decide which pairs exist.
class PhysicsPairFilter : public btOverlapFilterCallback {
 public:
  explicit PhysicsPairFilter(const PhysicsLayers& layers) : myLayers(layers) {}

  // Each proxy leads to its Bullet object and from there to the wrapper; an object without a
  // wrapper pairs with nothing.
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    return a && b && myLayers.ShouldCollide(*a, *b);
  }

 private:
  // Refers to the world's own matrix, so a changed rule counts at the next query.
  const PhysicsLayers& myLayers;
};

namespace {

// Gathers Bullet's debug lines into the caller's list; contact points and text are dropped,
// warnings go to the log.
class DebugLineCollector : public btIDebugDraw {
 public:
  explicit DebugLineCollector(std::vector<DebugLine>& lines) : myLines(lines) {}

  void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override {
    myLines.push_back({ToGlm(from), ToGlm(to), ToGlm(color)});
  }
  void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
  void reportErrorWarning(const char* warning) override { Log::Warning(warning); }
  void draw3dText(const btVector3&, const char*) override {}
  void setDebugMode(int) override {}
  int getDebugMode() const override { return DBG_DrawWireframe | DBG_DrawConstraints | DBG_DrawConstraintLimits; }

 private:
  std::vector<DebugLine>& myLines;
};

bool IsValidLayerPair(int a, int b, const char* operation) {
  if (PhysicsLayers::IsValid(a) && PhysicsLayers::IsValid(b)) return true;
  Log::Error(std::string(operation) + ": layers " + std::to_string(a) + " and " + std::to_string(b) +
             " must lie in 0..31");
  return false;
}

}  // namespace

// Members are built in the order the class declares them and destroyed in reverse. Bullet's world
// holds raw pointers to the dispatcher, broadphase, solver and configuration, so these must stay
// declared before it.
PhysicsWorld::PhysicsWorld()
    : myConfig(std::make_unique<btDefaultCollisionConfiguration>()),
      myDispatcher(std::make_unique<PooledDispatcher>(*myConfig)),
      myPairFilter(std::make_unique<PhysicsPairFilter>(myLayers)),
      myBroadphase(std::make_unique<btDbvtBroadphase>()),
      mySolver(std::make_unique<PooledSolver>()),
      myDynamics(std::make_unique<btDiscreteDynamicsWorld>(myDispatcher.get(), myBroadphase.get(), mySolver.get(),
                                                            myConfig.get())),
      myQueries(std::make_unique<PhysicsQueries>(*myDynamics, myLayers)) {
  myBroadphase->getOverlappingPairCache()->setOverlapFilterCallback(myPairFilter.get());
  myDynamics->setGravity(ToBullet(curGravity));
  // Sleeping debris and static walls keep their boxes; teleports refresh theirs in UpdateBounds.
  myDynamics->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Joints go while their bodies still exist, and bodies leave Bullet before their wrappers are
  // freed with the members.
  myJoints.clear();
  for (auto& body : myBodies) myDynamics->removeRigidBody(&body->Native());
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
  curGravity = gravity;
  myDynamics->setGravity(ToBullet(gravity));
  // Bullet's own setGravity skips sleeping bodies, which would wake up under the old pull.
  for (auto& body : myBodies) body->ApplyGravity();
}

void PhysicsWorld::Step(float dt) {
  // The negated test refuses NaN as well as zero and negative steps. A refused step leaves the
  // structure mark set for the next one.
  if (!(dt > 0.0f)) {
    Log::WarningOnce("PhysicsWorld::Step: ignored a step of " + std::to_string(dt) + " s");
    return;
  }
  // Room is made before the step creates pairs: 100 bodies ask for 600 manifolds and 600
  // algorithms.
  if (curStructureChanged) myDispatcher->Reserve(static_cast<int>(myBodies.size()));
  bool moving = curStructureChanged;
  // PrepareStep stands left of the ||, so it runs for every body; with the operands swapped, the
  // first moving body would make the rest miss it.
  for (auto& body : myBodies) moving = body->PrepareStep(dt) || moving;
  const auto start = std::chrono::steady_clock::now();
  // With zero substeps Bullet advances by dt in one go and carries no remainder into the next
  // call.
  myDynamics->stepSimulation(dt, 0, dt);
  curBulletSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Runs after the clock is read, so its allocations do not count as Bullet's time.
  mySolver->GrowAhead();
  // Nothing can begin or stop touching in a step in which no dynamic body was awake and none was placed, came
  // or changed: the pairs of the last step stand, and a settled scene, kinematic wreckage standing in it too,
  // skips the walk over every contact manifold.
  if (moving) myContacts.Collect(*myDispatcher);
  else myContacts.KeepPairs();
  curStructureChanged = false;
}

PhysicsBody* PhysicsWorld::AddBody(const BodyDesc& desc) {
  if (desc.shapes.empty()) {
    Log::Error("PhysicsWorld::AddBody: a body needs at least one shape");
    return nullptr;
  }
  if (!PhysicsLayers::IsValid(desc.layer)) {
    Log::Error("PhysicsWorld::AddBody: layer " + std::to_string(desc.layer) + " is outside 0..31");
    return nullptr;
  }
  // Ids count up from 1 and are not handed back on removal. The vector holds owners, so body
  // addresses stay valid when it grows.
  myBodies.push_back(std::unique_ptr<PhysicsBody>(new PhysicsBody(*this, curNextId++, desc)));
  Insert(*myBodies.back());
  return myBodies.back().get();
}

void PhysicsWorld::RemoveBody(PhysicsBody* body) {
  // Compares addresses only, so null or another world's body is refused without being read.
  auto found = std::find_if(myBodies.begin(), myBodies.end(), [body](const auto& own) { return own.get() == body; });
  if (found == myBodies.end()) {
    Log::Error("PhysicsWorld::RemoveBody: the body does not belong to this world");
    return;
  }
  // Joints, Bullet and the contact tracker must let go of the body before erase frees it.
  DetachJointsOf(*body);
  myDynamics->removeRigidBody(&body->Native());
  myContacts.Forget(*body);
  myBodies.erase(found);
}

PhysicsJoint* PhysicsWorld::AddJoint(const JointDesc& desc) {
  // A null b is allowed, a null a is not, because Owns refuses null.
  bool bodiesValid = Owns(desc.a) && (desc.b == nullptr || Owns(desc.b)) && desc.a != desc.b;
  if (!bodiesValid) {
    Log::Error("PhysicsWorld::AddJoint: a joint needs a body of this world and a second, different one (or none)");
    return nullptr;
  }
  if (glm::length(desc.axis) < 1e-6f) {
    Log::Error("PhysicsWorld::AddJoint: the joint axis has no direction");
    return nullptr;
  }
  myJoints.push_back(std::unique_ptr<PhysicsJoint>(new PhysicsJoint(*myDynamics, desc)));
  return myJoints.back().get();
}

void PhysicsWorld::RemoveJoint(PhysicsJoint* joint) {
  auto found = std::find_if(myJoints.begin(), myJoints.end(), [joint](const auto& own) { return own.get() == joint; });
  if (found == myJoints.end()) {
    Log::Error("PhysicsWorld::RemoveJoint: the joint does not belong to this world");
    return;
  }
  // Destroys the joint. One already detached by RemoveBody is still in the list and is removed
  // here too.
  myJoints.erase(found);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!IsValidLayerPair(a, b, "PhysicsWorld::SetLayerCollision")) return;
  // The matrix changes first because RefreshFilter reads the new mask from it. For layers 2 and 5,
  // a body on layer 7 keeps its pairs and its sleep.
  myLayers.SetCollision(a, b, collide);
  for (auto& body : myBodies) {
    if (body->Layer() == a || body->Layer() == b) RefreshFilter(*body);
  }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  // An invalid pair is logged and reads as not colliding.
  return IsValidLayerPair(a, b, "PhysicsWorld::GetLayerCollision") && myLayers.GetCollision(a, b);
}

void PhysicsWorld::SetKinematicContacts(bool on) {
  myLayers.SetKinematicContacts(on);
  for (auto& body : myBodies) {
    if (body->IsKinematic()) RefreshFilter(*body);
  }
}

void PhysicsWorld::DebugLines(std::vector<DebugLine>& lines) {
  lines.clear();
  DebugLineCollector collector(lines);
  myDynamics->setDebugDrawer(&collector);
  myDynamics->debugDrawWorld();
  // The collector lives on this stack frame, so Bullet must not keep its address after the call.
  myDynamics->setDebugDrawer(nullptr);
}

int PhysicsWorld::NativeCount() const { return myDynamics->getNumCollisionObjects(); }

// The index is not checked; it must lie in 0..NativeCount() - 1.
const PhysicsBody* PhysicsWorld::NativeBodyAt(int index) const {
  return BodyOf(myDynamics->getCollisionObjectArray()[index]);
}

PhysicsStats PhysicsWorld::Stats() const {
  // Overlapping pairs are counted by bounding box, so they can include bodies that do not touch.
  return {myDynamics->getNumCollisionObjects(), myDynamics->getNumConstraints(),
          myBroadphase->getOverlappingPairCache()->getNumOverlappingPairs(), myDispatcher->getNumManifolds(),
          ActiveContactPoints(*myDispatcher)};
}

void PhysicsWorld::Insert(PhysicsBody& body) {
  curStructureChanged = true;
  int layer = body.Layer();
  myDynamics->addRigidBody(&body.Native(), static_cast<int>(LayerBit(layer)), static_cast<int>(myLayers.Mask(layer)));
}

void PhysicsWorld::Reinsert(PhysicsBody& body) {
  // Bullet sorts bodies into static and moving lists only when they are added.
  myDynamics->removeRigidBody(&body.Native());
  // The new motion type has to be set between removal and insertion, since adding sorts the body
  // by it.
  body.ApplyMotionType();
  Insert(body);
}

void PhysicsWorld::RefreshFilter(PhysicsBody& body) {
  btBroadphaseProxy* proxy = body.Native().getBroadphaseHandle();
  // A body outside the broadphase has no pairs to refresh; Insert gives it the current group and
  // mask.
  if (!proxy) return;
  proxy->m_collisionFilterGroup = static_cast<int>(LayerBit(body.Layer()));
  proxy->m_collisionFilterMask = static_cast<int>(myLayers.Mask(body.Layer()));
  // A new proxy drops the old pairs and asks the filter again at once, so the change holds from the next step.
  myDynamics->refreshBroadphaseProxy(&body.Native());
  curStructureChanged = true;
  // A sleeping body that lost the pair it rested on would otherwise stay hanging in place.
  body.WakeUp();
}

void PhysicsWorld::UpdateBounds(PhysicsBody& body) { myDynamics->updateSingleAabb(&body.Native()); }

// Detached joints remain in the list, so pointers to them stay valid until RemoveJoint.
void PhysicsWorld::DetachJointsOf(const PhysicsBody& body) {
  for (auto& joint : myJoints) {
    if (joint->BodyA() == &body || joint->BodyB() == &body) joint->Detach();
  }
}

bool PhysicsWorld::Owns(const PhysicsBody* body) const {
  return body && std::any_of(myBodies.begin(), myBodies.end(), [body](const auto& own) { return own.get() == body; });
}

}  // namespace platform
