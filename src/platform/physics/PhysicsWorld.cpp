/*
 * Runs one Bullet dynamics world: bodies and joints are created, kept and destroyed here, and each
 * step's contacts are gathered for callers. Callers get plain pointers, while ownership stays in
 * the world's two lists until a remove call or the world's end. A body enters Bullet through
 * Insert, which flags a changed structure; the next Step reads that flag to reserve pair memory
 * and to decide whether contacts must be walked again. Changes to the layer rules reach pairs that
 * already exist only when the bodies concerned are refreshed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <tuple>

#include "platform/core/Log.h"
#include "platform/physics/BoundedPairCache.h"
#include "platform/physics/BulletBridge.h"
#include "platform/physics/PooledDispatcher.h"
#include "platform/physics/PooledSolver.h"

namespace platform {

// Lets the layer matrix, not Bullet's static/kinematic groups, decide which pairs exist.
class PhysicsPairFilter : public btOverlapFilterCallback {
 public:
  explicit PhysicsPairFilter(const PhysicsLayers& layers) : myLayers(layers) {}

  // A proxy whose object has no PhysicsBody gets no pair. The group and mask stored on the proxies
  // are not consulted here, and the layers are read through a reference, so a changed matrix
  // counts from the next question on.
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    return a && b && myLayers.ShouldCollide(*a, *b);
  }

 private:
  const PhysicsLayers& myLayers;
};

namespace {

// Copies Bullet's debug lines into a vector the caller owns. The empty overrides are there because
// Bullet's interface declares them pure virtual.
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

// Members are built in the header's order, which matters: the dispatcher takes its pools from the
// configuration, the filter and the queries refer to the layers, and the dynamics world holds
// plain pointers to the dispatcher, broadphase, solver and configuration. Destruction runs in
// reverse, so each outlives its users.
PhysicsWorld::PhysicsWorld()
    : myConfig(std::make_unique<btDefaultCollisionConfiguration>()),
      myDispatcher(std::make_unique<PooledDispatcher>(*myConfig)),
      myPairFilter(std::make_unique<PhysicsPairFilter>(myLayers)),
      myPairCache(std::make_unique<BoundedPairCache>()),
      myBroadphase(std::make_unique<btDbvtBroadphase>(myPairCache.get())),
      mySolver(std::make_unique<PooledSolver>()),
      myDynamics(std::make_unique<btDiscreteDynamicsWorld>(myDispatcher.get(), myBroadphase.get(), mySolver.get(),
                                                            myConfig.get())),
      myQueries(std::make_unique<PhysicsQueries>(*myDynamics, myLayers)) {
  myPairCache->setOverlapFilterCallback(myPairFilter.get());
  myPairCache->SetBound(PairBound());
  myDynamics->setGravity(ToBullet(curGravity));
  // Sleeping debris and static walls keep their boxes; teleports refresh theirs in UpdateBounds.
  myDynamics->setForceUpdateAllAabbs(false);
}

// Joints go first, while the bodies they connect still exist. The bodies are destroyed before the
// Bullet world, being declared after it, so they are taken out here or it would be left with
// dangling pointers.
PhysicsWorld::~PhysicsWorld() {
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
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0.0f)) {
    Log::WarningOnce("PhysicsWorld::Step: ignored a step of " + std::to_string(dt) + " s");
    return;
  }
  if (curStructureChanged) myDispatcher->Reserve(static_cast<int>(myBodies.size()), PairBound());
  bool moving = curStructureChanged;
  // PrepareStep stands on the left of the "or" because it must run for every body; the other way
  // round, the first moving body would short-circuit the rest.
  for (auto& body : myBodies) moving = body->PrepareStep(dt) || moving;
  const auto start = std::chrono::steady_clock::now();
  // Zero substeps makes Bullet advance by exactly dt once, without its time accumulator or
  // interpolated poses.
  myDynamics->stepSimulation(dt, 0, dt);
  curBulletSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
  // The checks come first, so a refused body uses up no id. The list holds pointers, so the
  // returned address stays good while the list grows.
  myBodies.push_back(std::unique_ptr<PhysicsBody>(new PhysicsBody(*this, curNextId++, desc)));
  // The pair bound is raised before the body enters the broadphase.
  CountShapes(myBodies.back()->ShapeCount());
  Insert(*myBodies.back());
  return myBodies.back().get();
}

void PhysicsWorld::RemoveBody(PhysicsBody* body) {
  auto found = std::find_if(myBodies.begin(), myBodies.end(), [body](const auto& own) { return own.get() == body; });
  if (found == myBodies.end()) {
    Log::Error("PhysicsWorld::RemoveBody: the body does not belong to this world");
    return;
  }
  // The body must outlive every step up to the erase, since its joints, Bullet and the contact
  // lists let go of it through this reference. Afterwards the caller's pointer dangles.
  DetachJointsOf(*body);
  myDynamics->removeRigidBody(&body->Native());
  myContacts.Forget(*body);
  CountShapes(-body->ShapeCount());
  myBodies.erase(found);
  // The broadphase's trees keep the history of every body they held; emptied (a scene left), they start afresh,
  // so the next scene meets its pairs in the order a fresh world would.
  if (myBodies.empty()) static_cast<btDbvtBroadphase*>(myBroadphase.get())->resetPool(myDispatcher.get());
}

// With 64 pairs a shape, 10 shapes give 640, raised to 4096; 500 give 32000; 2000 give 128000, cut
// to 65536. The clamp works in 64 bits, so narrowing to int cannot overflow.
int PhysicsWorld::PairBound(std::int64_t shapes) {
  return static_cast<int>(std::clamp<std::int64_t>(shapes * kPairsPerShape, kMinPairBound, kMaxPairBound));
}

bool PhysicsWorld::TakeWaitedPairs() { return myPairCache->TakeWaited(); }

PhysicsJoint* PhysicsWorld::AddJoint(const JointDesc& desc) {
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
  myJoints.erase(found);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (!IsValidLayerPair(a, b, "PhysicsWorld::SetLayerCollision")) return;
  myLayers.SetCollision(a, b, collide);
  // Bullet keeps pairs it has already accepted or refused without asking again, so every body on
  // either layer has to be refreshed.
  for (auto& body : myBodies) {
    if (body->Layer() == a || body->Layer() == b) RefreshFilter(*body);
  }
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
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

void PhysicsWorld::Penetrations(float depth, std::vector<Penetration>& found) const {
  found.clear();
  for (int i = 0; i < myDispatcher->getNumManifolds(); ++i) {
    // A manifold's points keep the distances the step's collision pass measured, before the solver moved anything.
    const btPersistentManifold& manifold = *myDispatcher->getManifoldByIndexInternal(i);
    PhysicsBody* a = BodyOf(manifold.getBody0());
    PhysicsBody* b = BodyOf(manifold.getBody1());
    const auto solid = [](const PhysicsBody* body) { return body && body->IsDynamic() && !body->IsTrigger(); };
    if (!solid(a) || !solid(b)) continue;
    float deepest = 0.0f;
    for (int point = 0; point < manifold.getNumContacts(); ++point) {
      // Bullet's distance is negative inside: distances of -0.02, 0.01 and -0.05 give a deepest of
      // 0.05. Starting from zero, a pair that merely touches never exceeds a depth of 0.
      deepest = std::max(deepest, -manifold.getContactPoint(point).getDistance());
    }
    if (deepest <= depth) continue;
    if (b->Id() < a->Id()) std::swap(a, b);
    found.push_back({a, b, deepest});
  }
  // A compound's shapes bring a manifold each: one entry a pair, at its deepest.
  const auto deepestFirst = [](const Penetration& p) { return std::make_tuple(p.a->Id(), p.b->Id(), -p.depth); };
  // Sorting on negated depth puts the deepest entry of a pair first, and unique keeps the first:
  // for bodies 3 and 7 at 0.02 and 0.05, the 0.05 entry stays. It also makes the result
  // independent of Bullet's manifold order.
  std::sort(found.begin(), found.end(),
            [&](const Penetration& x, const Penetration& y) { return deepestFirst(x) < deepestFirst(y); });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Penetration& x, const Penetration& y) { return x.a == y.a && x.b == y.b; }),
              found.end());
}

int PhysicsWorld::NativeCount() const { return myDynamics->getNumCollisionObjects(); }

const PhysicsBody* PhysicsWorld::NativeBodyAt(int index) const {
  return BodyOf(myDynamics->getCollisionObjectArray()[index]);
}

PhysicsStats PhysicsWorld::Stats() const {
  return {myDynamics->getNumCollisionObjects(), myDynamics->getNumConstraints(),
          myBroadphase->getOverlappingPairCache()->getNumOverlappingPairs(), myDispatcher->getNumManifolds(),
          ActiveContactPoints(*myDispatcher)};
}

void PhysicsWorld::CountShapes(int change) {
  curShapes += change;
  myPairCache->SetBound(PairBound());
}

void PhysicsWorld::Insert(PhysicsBody& body) {
  curStructureChanged = true;
  int layer = body.Layer();
  myDynamics->addRigidBody(&body.Native(), static_cast<int>(LayerBit(layer)), static_cast<int>(myLayers.Mask(layer)));
}

// Moves the body to the end of Bullet's list but not of myBodies. The motion type is applied
// between removal and insertion, because Bullet reads it on adding. The shape count is unchanged,
// so the pair bound stays.
void PhysicsWorld::Reinsert(PhysicsBody& body) {
  // Bullet sorts bodies into static and moving lists only when they are added.
  myDynamics->removeRigidBody(&body.Native());
  body.ApplyMotionType();
  Insert(body);
}

void PhysicsWorld::RefreshFilter(PhysicsBody& body) {
  btBroadphaseProxy* proxy = body.Native().getBroadphaseHandle();
  if (!proxy) return;
  // Group and mask are written before the refresh because Bullet copies them from the old proxy to
  // the new one.
  proxy->m_collisionFilterGroup = static_cast<int>(LayerBit(body.Layer()));
  proxy->m_collisionFilterMask = static_cast<int>(myLayers.Mask(body.Layer()));
  // A new proxy drops the old pairs and asks the filter again at once, so the change holds from the next step.
  myDynamics->refreshBroadphaseProxy(&body.Native());
  curStructureChanged = true;
  // A sleeping body may just have lost the pair that held it up; left asleep, it would hang in
  // place.
  body.WakeUp();
}

void PhysicsWorld::UpdateBounds(PhysicsBody& body) { myDynamics->updateSingleAabb(&body.Native()); }

// The joint objects stay in myJoints, so pointers to them remain valid until RemoveJoint.
void PhysicsWorld::DetachJointsOf(const PhysicsBody& body) {
  for (auto& joint : myJoints) {
    if (joint->BodyA() == &body || joint->BodyB() == &body) joint->Detach();
  }
}

// Compares addresses without reading through the pointer, so even a pointer to a destroyed body
// can be asked about. Null is not owned.
bool PhysicsWorld::Owns(const PhysicsBody* body) const {
  return body && std::any_of(myBodies.begin(), myBodies.end(), [body](const auto& own) { return own.get() == body; });
}

}  // namespace platform
