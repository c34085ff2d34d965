// Step cost of the physics layer and of the component layer over it against bare Bullet on the same world: a
// blasted brick wall and ten ragdolls.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Bomb.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace bench {
namespace {

using platform::JointKind;
using platform::ShapeKind;

// Fifty steps make one simulated second, so the 150 steps of the blast benchmark cover 3 s.
constexpr float kDt = 0.02f;
constexpr int kColumns = 20;
constexpr int kRows = 16;
constexpr int kRagdolls = 10;
// Half sizes, as Bullet's boxes take them: a brick measures 0.5 x 0.25 x 0.25. The component scene
// doubles them for its colliders.
constexpr glm::vec3 kBrickHalf(0.25f, 0.125f, 0.125f);
constexpr glm::vec3 kGroundHalf(50.0f, 0.5f, 50.0f);
// The wall stands at z = 0 and the ragdolls at z = 1.5, so the blast goes off on the far side of
// the wall from them.
constexpr glm::vec3 kBlastCentre(0.0f, 1.5f, -0.6f);
constexpr float kBlastForce = 6.0f;
constexpr float kBlastRadius = 4.0f;

// The kind decides which sizes count: a box reads halfExtents, a sphere radius, a capsule radius
// and height. The height is the whole capsule with its round ends.
struct PartPlan {
  ShapeKind kind;
  glm::vec3 halfExtents;
  float radius;
  float height;
  glm::vec3 position;
};

// a and b are indices into Layout::parts, not into a scene's list of all bodies. Anchor and axis
// are in world space; each scene converts them to what its joints expect.
struct JointPlan {
  JointKind kind;
  int a;
  int b;
  glm::vec3 anchor;
  glm::vec3 axis;
};

// Both worlds are built from this one description, body by body in the same order.
struct Layout {
  std::vector<glm::vec3> bricks;
  std::vector<PartPlan> parts;
  std::vector<JointPlan> joints;
};

// Appends five parts and four joints. The index of the first part is taken before anything is
// pushed, so the joints point at this ragdoll's own parts: the second ragdoll starts at 5 and
// joins 5-6, 6-7, 5-8 and 5-9.
void AddRagdoll(Layout& layout, glm::vec3 base) {
  const int first = static_cast<int>(layout.parts.size());
  layout.parts.push_back({ShapeKind::Box, {0.15f, 0.1f, 0.1f}, 0.0f, 0.0f, base + glm::vec3(0.0f, 1.2f, 0.0f)});
  layout.parts.push_back({ShapeKind::Box, {0.17f, 0.2f, 0.1f}, 0.0f, 0.0f, base + glm::vec3(0.0f, 1.5f, 0.0f)});
  layout.parts.push_back({ShapeKind::Sphere, {}, 0.12f, 0.0f, base + glm::vec3(0.0f, 1.85f, 0.0f)});
  // Centred at 0.75 and 0.7 high, the capsule runs from 0.4 to 1.1 above the base, so the hinge
  // anchor at 1.1 sits on its upper end. The ragdoll starts 0.4 above its base height and drops.
  layout.parts.push_back({ShapeKind::Capsule, {}, 0.06f, 0.7f, base + glm::vec3(-0.08f, 0.75f, 0.0f)});
  layout.parts.push_back({ShapeKind::Capsule, {}, 0.06f, 0.7f, base + glm::vec3(0.08f, 0.75f, 0.0f)});
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 side(1.0f, 0.0f, 0.0f);
  layout.joints.push_back({JointKind::Character, first, first + 1, base + glm::vec3(0.0f, 1.3f, 0.0f), up});
  layout.joints.push_back({JointKind::Character, first + 1, first + 2, base + glm::vec3(0.0f, 1.72f, 0.0f), up});
  layout.joints.push_back({JointKind::Hinge, first, first + 3, base + glm::vec3(-0.08f, 1.1f, 0.0f), side});
  layout.joints.push_back({JointKind::Hinge, first, first + 4, base + glm::vec3(0.08f, 1.1f, 0.0f), side});
}

Layout MakeLayout() {
  Layout layout;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // Columns are 0.501 apart for bricks 0.5 wide and rows 0.2501 for bricks 0.25 high, so
      // neighbours start with a small gap instead of overlapping. Odd rows shift by half a brick:
      // row 0 begins at x = -5.01, row 1 at -4.76.
      float x = (column - 0.5f * kColumns) * 0.501f + (row % 2) * 0.25f;
      layout.bricks.push_back({x, kBrickHalf.y + row * 0.2501f, 0.0f});
    }
  }
  for (int i = 0; i < kRagdolls; ++i) AddRagdoll(layout, {-4.5f + i, 0.0f, 1.5f});
  return layout;
}

constexpr float kPartMass = 3.0f;
constexpr float kPartLinearDamping = 0.05f;
constexpr float kPartAngularDamping = 0.85f;
constexpr float kBrickAngularDamping = 0.05f;
// Joint limits are in radians, as Bullet takes them; ComponentScene::AddJoint turns them into
// degrees for its components.
constexpr float kJointSwing = 0.8f;
constexpr float kJointTwist = 0.5f;
constexpr float kHingeLow = -1.5f;
constexpr float kHingeHigh = 0.3f;

class LayerScene {
 public:
  // Bodies go in as ground, bricks, then parts, and joints last because they need the parts'
  // pointers. The ground is left out of bodies, so Awake(), Explode() and the poses cover only
  // bricks and parts.
  explicit LayerScene(const Layout& layout) {
    world.AddBody(Desc({Box(kGroundHalf)}, {0.0f, -0.5f, 0.0f}, 0.0f));
    for (glm::vec3 brick : layout.bricks) bodies.push_back(world.AddBody(Desc({Box(kBrickHalf)}, brick, 1.0f)));
    // Kept apart from bodies because the joint plans count from the first part; in bodies the same
    // indices would land on bricks, 320 places too early.
    std::vector<platform::PhysicsBody*> parts;
    for (const PartPlan& part : layout.parts) {
      platform::BodyDesc desc = Desc({Shape(part)}, part.position, kPartMass);
      desc.linearDamping = kPartLinearDamping;
      desc.angularDamping = kPartAngularDamping;
      parts.push_back(world.AddBody(desc));
    }
    for (const JointPlan& plan : layout.joints) world.AddJoint(Joint(plan, parts));
    bodies.insert(bodies.end(), parts.begin(), parts.end());
  }

  void Explode() {
    for (platform::PhysicsBody* body : bodies) body->AddExplosionForce(kBlastForce, kBlastCentre, kBlastRadius);
  }
  void Step() { world.Step(kDt); }
  int Awake() const {
    return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [](auto* body) { return !body->IsSleeping(); }));
  }
  // Visits bricks first and parts after them, each in layout order. PoseHash depends on this
  // order, so a scene that visited them differently would give another value for the same poses.
  template <class Visit>
  void ForEachPose(Visit visit) const {
    for (const platform::PhysicsBody* body : bodies) visit(body->Position(), body->Rotation());
  }

 private:
  // Sets no kind, so ground and bricks use ShapeDesc's default; Shape() starts from this and
  // overwrites the kind for ragdoll parts.
  static platform::ShapeDesc Box(glm::vec3 half) {
    platform::ShapeDesc shape;
    shape.halfExtents = half;
    return shape;
  }
  static platform::ShapeDesc Shape(const PartPlan& part) {
    platform::ShapeDesc shape = Box(part.halfExtents);
    shape.kind = part.kind;
    shape.radius = part.radius;
    shape.height = part.height;
    return shape;
  }
  // Starts with the bricks' angular damping. The constructor overwrites both dampings for ragdoll
  // parts, while bricks and ground keep BodyDesc's default linear damping.
  static platform::BodyDesc Desc(std::vector<platform::ShapeDesc> shapes, glm::vec3 position, float mass) {
    platform::BodyDesc desc;
    desc.shapes = std::move(shapes);
    desc.position = position;
    desc.mass = mass;
    desc.angularDamping = kBrickAngularDamping;
    return desc;
  }
  // Fills in the cone and the hinge limits alike, whatever the kind. The anchor is passed on in
  // world space, unlike in ComponentScene::AddJoint, which makes it relative to body b.
  static platform::JointDesc Joint(const JointPlan& plan, const std::vector<platform::PhysicsBody*>& parts) {
    platform::JointDesc joint;
    joint.kind = plan.kind;
    joint.a = parts[plan.a];
    joint.b = parts[plan.b];
    joint.anchor = plan.anchor;
    joint.axis = plan.axis;
    joint.swing1Limit = kJointSwing;
    joint.swing2Limit = kJointSwing;
    joint.twistLimit = kJointTwist;
    joint.lowLimit = kHingeLow;
    joint.highLimit = kHingeHigh;
    return joint;
  }

  platform::PhysicsWorld world;
  std::vector<platform::PhysicsBody*> bodies;
};

// The same world as game objects: bricks and ragdoll parts of RigidBody, collider and joint components, a Bomb;
// stepped by the PhysicsSystem, which writes every moving pose back to its object. With `heldWall` the bricks are
// the frozen fragments of a Destructible that the bomb sets free, as in a level.
class ComponentScene {
 public:
  explicit ComponentScene(const Layout& layout, bool heldWall = false) : physics(std::filesystem::path()) {
    platform::Log::SetConsole(false);
    engine.AddSystem(&physics);
    Box(*Make("Ground", nullptr), 2.0f * kGroundHalf);
    platform::Object& wall = *Make("Wall", nullptr);
    for (glm::vec3 brick : layout.bricks) {
      platform::Object& object = *Make("Brick", &wall, brick);
      Body(object, 1.0f, 0.0f, kBrickAngularDamping);
      Box(object, 2.0f * kBrickHalf);
      objects.push_back(&object);
    }
    // Parts are made before any joint, so both ends of a joint already carry their RigidBody when
    // AddJoint looks one up. As in LayerScene, the list is separate because joint plans index
    // parts alone.
    std::vector<platform::Object*> parts;
    for (const PartPlan& part : layout.parts) parts.push_back(&MakePart(part));
    for (const JointPlan& plan : layout.joints) AddJoint(plan, *parts[plan.a], *parts[plan.b]);
    objects.insert(objects.end(), parts.begin(), parts.end());
    // Added only after the bricks have been made as children of the wall, and while everything is
    // still inactive.
    if (heldWall) wall.AddComponent<platform::Destructible>();
    platform::Object& bombObject = *Make("Bomb", nullptr, kBlastCentre);
    bomb = bombObject.AddComponent<platform::Bomb>();
    bomb->range = kBlastRadius;
    bomb->strength = kBlastForce;
    // Has to come last: objects switch on here with their components, joints and the bomb's range
    // and strength already set.
    ActivatePending();
  }
  // The engine was given the address of a member, so it is taken back while both are still alive.
  ~ComponentScene() { engine.RemoveSystem(&physics); }

  void Explode() { bomb->Explode(); }
  void Step() { physics.PhysicsStep(kDt); }
  // Every entry of objects needs a RigidBody, since the result of GetComponent is used unchecked.
  // Bricks and parts get one from Body(); ground, wall and bomb have none and so are not in the
  // list.
  int Awake() const {
    return static_cast<int>(std::count_if(objects.begin(), objects.end(), [](platform::Object* object) {
      return !object->GetComponent<platform::RigidBody>()->IsSleeping();
    }));
  }
  template <class Visit>
  void ForEachPose(Visit visit) const {
    for (const platform::Object* object : objects) visit(object->GetTransform().Position(), object->GetTransform().Rotation());
  }

 private:
  // Built inactive, so every field is set before the body is made.
  platform::Object* Make(const char* name, platform::Object* parent, glm::vec3 position = glm::vec3(0.0f)) {
    platform::Object* object = platform::CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    object->SetActive(false);
    object->GetTransform().SetPosition(position);
    pending.push_back(object);
    return object;
  }
  // Switches objects on in the order they were made, so the wall comes before its bricks and the
  // bomb after all of them.
  void ActivatePending() {
    for (platform::Object* object : pending) object->SetActive(true);
    pending.clear();
  }
  static void Body(platform::Object& object, float mass, float drag, float angularDrag) {
    auto* body = object.AddComponent<platform::RigidBody>();
    body->mass = mass;
    body->drag = drag;
    body->angularDrag = angularDrag;
  }
  // The collider takes full edge lengths, hence the doubled half sizes at the callers: a brick's
  // (0.25, 0.125, 0.125) becomes (0.5, 0.25, 0.25).
  static void Box(platform::Object& object, glm::vec3 size) { object.AddComponent<platform::BoxCollider>()->size = size; }
  platform::Object& MakePart(const PartPlan& part) {
    platform::Object& object = *Make("Part", nullptr, part.position);
    Body(object, kPartMass, kPartLinearDamping, kPartAngularDamping);
    if (part.kind == ShapeKind::Box) {
      Box(object, 2.0f * part.halfExtents);
    } else if (part.kind == ShapeKind::Sphere) {
      object.AddComponent<platform::SphereCollider>()->radius = part.radius;
    } else {
      auto* capsule = object.AddComponent<platform::CapsuleCollider>();
      capsule->radius = part.radius;
      capsule->height = part.height;
    }
    return object;
  }
  // The joint component sits on b and names a as the connected body. Limits change from radians to
  // degrees: the hinge's -1.5 to 0.3 becomes about -86 to 17.
  static void AddJoint(const JointPlan& plan, platform::Object& a, platform::Object& b) {
    platform::Joint* joint = nullptr;
    if (plan.kind == JointKind::Hinge) {
      auto* hinge = b.AddComponent<platform::HingeJoint>();
      hinge->limits = glm::degrees(glm::vec2(kHingeLow, kHingeHigh));
      joint = hinge;
    } else {
      auto* character = b.AddComponent<platform::CharacterJoint>();
      character->twistLimit = glm::degrees(kJointTwist);
      character->swing1Limit = glm::degrees(kJointSwing);
      character->swing2Limit = glm::degrees(kJointSwing);
      joint = character;
    }
    joint->connectedBody = a.GetComponent<platform::RigidBody>();
    // Relative to b's own position: for a leg centred at 0.75 with its anchor at 1.1 this gives
    // 0.35 upwards. A plain difference is enough because parts are made without a rotation.
    joint->anchor = plan.anchor - b.GetTransform().Position();
    joint->axis = plan.axis;
  }

  platform::PhysicsSystem physics;  // outlives the engine, whose objects leave its world on the way out
  platform::Engine engine;
  std::vector<platform::Object*> pending;
  std::vector<platform::Object*> objects;
  platform::Bomb* bomb = nullptr;
};

// BM_PhysicsBlast builds a scene from the layout alone, so this type fixes heldWall to true and
// inherits the rest.
class HeldWallScene : public ComponentScene {
 public:
  explicit HeldWallScene(const Layout& layout) : ComponentScene(layout, true) {}
};

btVector3 Bt(glm::vec3 v) { return {v.x, v.y, v.z}; }

// The same world written straight against Bullet, as a hand-made game would.
class RawScene {
 public:
  explicit RawScene(const Layout& layout)
      : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Bodies at rest then skip the update of their bounding boxes, which matters for the cost
    // BM_PhysicsAtRest measures.
    world.setForceUpdateAllAabbs(false);
    Add(Box(kGroundHalf), {0.0f, -0.5f, 0.0f}, 0.0f, 0.0f, kBrickAngularDamping);
    for (glm::vec3 brick : layout.bricks) bodies.push_back(Add(Box(kBrickHalf), brick, 1.0f, 0.0f, kBrickAngularDamping));
    std::vector<btRigidBody*> parts;
    for (const PartPlan& part : layout.parts) {
      parts.push_back(Add(Shape(part), part.position, kPartMass, kPartLinearDamping, kPartAngularDamping));
    }
    for (const JointPlan& plan : layout.joints) AddJoint(plan, *parts[plan.a], *parts[plan.b]);
    bodies.insert(bodies.end(), parts.begin(), parts.end());
  }

  // Bullet's world holds plain pointers and owns neither joints nor bodies. The lists are declared
  // after the world and so are freed before it; everything must be out of the world by then,
  // joints ahead of the bodies they refer to.
  ~RawScene() {
    for (auto& joint : joints) world.removeConstraint(joint.get());
    for (auto& body : owned) world.removeRigidBody(body.get());
  }

  void Explode() {
    for (btRigidBody* body : bodies) {
      const btVector3& origin = body->getWorldTransform().getOrigin();
      glm::vec3 away = glm::vec3(origin.x(), origin.y(), origin.z()) - kBlastCentre;
      float distance = glm::length(away);
      if (distance >= kBlastRadius) continue;
      // The push falls off linearly to nothing at the radius: 1 away from the centre it is 6 * (1
      // - 1/4) = 4.5. Bodies at or beyond 4 are skipped, as the factor would turn negative and
      // pull them in.
      body->applyCentralImpulse(Bt(away / distance * (kBlastForce * (1.0f - distance / kBlastRadius))));
      // An impulse does not wake a sleeping body by itself.
      body->activate(true);
    }
  }
  // With zero substeps Bullet advances by exactly the time given, in one step, without saving up
  // or interpolating a remainder. Each call is therefore one full simulation step.
  void Step() { world.stepSimulation(kDt, 0, kDt); }
  int Awake() const {
    return static_cast<int>(std::count_if(bodies.begin(), bodies.end(),
                                          [](auto* body) { return body->getActivationState() != ISLAND_SLEEPING; }));
  }
  template <class Visit>
  void ForEachPose(Visit visit) const {
    for (const btRigidBody* body : bodies) {
      const btTransform& pose = body->getWorldTransform();
      // Bullet's quaternion is read as x, y, z, w, but glm's constructor takes w first.
      const btQuaternion q = pose.getRotation();
      visit(glm::vec3(pose.getOrigin().x(), pose.getOrigin().y(), pose.getOrigin().z()), glm::quat(q.w(), q.x(), q.y(), q.z()));
    }
  }

 private:
  btCollisionShape* Box(glm::vec3 half) {
    auto box = std::make_unique<btBoxShape>(Bt(half));
    // Keeps the collision margin small against thin boxes: a brick gets 0.2 * 0.125 = 0.025, while
    // the ground, at 0.2 * 0.5 = 0.1, is capped at 0.04.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    shapes.push_back(std::move(box));
    return shapes.back().get();
  }
  btCollisionShape* Shape(const PartPlan& part) {
    if (part.kind == ShapeKind::Box) return Box(part.halfExtents);
    if (part.kind == ShapeKind::Sphere) {
      shapes.push_back(std::make_unique<btSphereShape>(part.radius));
    } else {
      // Bullet wants the length of the middle cylinder without the round ends: 0.7 - 2 * 0.06 =
      // 0.58.
      shapes.push_back(std::make_unique<btCapsuleShape>(part.radius, part.height - 2.0f * part.radius));
    }
    return shapes.back().get();
  }
  // A mass of zero makes the body static in Bullet, and its inertia stays zero. No motion state is
  // given, so poses are read straight from the body. The body is kept in owned and the shape in
  // shapes, which is declared earlier and so outlives it.
  btRigidBody* Add(btCollisionShape* shape, glm::vec3 position, float mass, float linearDamping, float angularDamping) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), Bt(position));
    info.m_linearDamping = linearDamping;
    info.m_angularDamping = angularDamping;
    owned.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(owned.back().get());
    return owned.back().get();
  }
  // Cone twist: x along the twist axis, swing 1 about z; hinge: turns about z.
  static btTransform Frame(const JointPlan& plan) {
    glm::vec3 axis = glm::normalize(plan.axis);
    // Crossing with an axis nearly parallel to this one would give almost no length to normalize,
    // so an axis close to x is crossed with y instead. The ragdolls' hinges take this path: x
    // crossed with y gives z.
    glm::vec3 perpendicular = glm::normalize(glm::cross(axis, std::abs(axis.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0)));
    glm::vec3 x = plan.kind == JointKind::Hinge ? perpendicular : axis;
    // For a cone, z is fixed, so its axis must be perpendicular to z for the frame to be
    // orthogonal; the ragdolls' axis points straight up.
    glm::vec3 z = plan.kind == JointKind::Hinge ? axis : glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 y = glm::cross(z, x);
    return btTransform(btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z), Bt(plan.anchor));
  }
  void AddJoint(const JointPlan& plan, btRigidBody& a, btRigidBody& b) {
    btTransform frame = Frame(plan);
    // Both local frames come from the same world frame, so the joint starts out satisfied and does
    // not jerk the bodies on the first step.
    btTransform frameA = a.getWorldTransform().inverse() * frame;
    btTransform frameB = b.getWorldTransform().inverse() * frame;
    if (plan.kind == JointKind::Hinge) {
      auto hinge = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
      hinge->setLimit(kHingeLow, kHingeHigh);
      joints.push_back(std::move(hinge));
    } else {
      auto cone = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
      cone->setLimit(kJointSwing, kJointSwing, kJointTwist);
      joints.push_back(std::move(cone));
    }
    // True turns off collisions between the two joined bodies, which touch or nearly touch at the
    // joint.
    world.addConstraint(joints.back().get(), true);
  }

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> owned;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
  std::vector<btRigidBody*> bodies;
};

// Mixes the raw bits of every pose into one number, in visiting order. The slightest difference
// changes the bits, even 0.0 against -0.0, so equal values stand for bit-identical poses rather
// than close ones, barring a collision.
template <class Scene>
std::uint64_t PoseHash(const Scene& scene) {
  std::uint64_t hash = 1469598103934665603ull;
  scene.ForEachPose([&hash](glm::vec3 p, glm::quat q) {
    for (float value : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
      std::uint32_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      hash = (hash ^ bits) * 1099511628211ull;
    }
  });
  return hash;
}

// Step cost while the blast throws bricks and ragdolls; rebuilt every iteration so each one times the same steps.
template <class Scene>
void BM_PhysicsBlast(benchmark::State& state) {
  constexpr int kSteps = 150;
  const Layout layout = MakeLayout();
  int awake = 0;
  std::uint64_t hash = 0;
  for (auto _ : state) {
    // Building, exploding, counting, hashing and tearing down all happen with the clock stopped;
    // only the steps are timed.
    state.PauseTiming();
    auto scene = std::make_unique<Scene>(layout);
    scene->Explode();
    state.ResumeTiming();
    for (int step = 0; step < kSteps; ++step) scene->Step();
    state.PauseTiming();
    awake = scene->Awake();
    hash = PoseHash(*scene);
    scene.reset();
    state.ResumeTiming();
  }
  // Inverted, the rate reads as seconds per step: an iteration of 300 ms over 150 steps shows as 2
  // ms. The other counters hold the values of the last iteration.
  state.counters["step"] = benchmark::Counter(static_cast<double>(kSteps), benchmark::Counter::kIsIterationInvariantRate |
                                                                               benchmark::Counter::kInvert);
  state.counters["awake"] = awake;
  // 320 bricks and 50 ragdoll parts make 370; the ground is not counted.
  state.counters["bodies"] = static_cast<double>(layout.bricks.size() + layout.parts.size());
  // Equal values for both scenes show that the layer simulated exactly what bare Bullet did.
  state.counters["pose_hash16"] = static_cast<double>(hash & 0xFFFF);
}

// Step cost and heap allocations once the scene has come to rest.
template <class Scene>
void BM_PhysicsAtRest(benchmark::State& state) {
  const Layout layout = MakeLayout();
  // No explosion here: the wall only settles and the ragdolls drop. Settling takes at least 600
  // steps and at most 6000, which is 12 s to 120 s of simulated time.
  Scene scene(layout);
  // Until everything sleeps: the solver order of each layer decides how long the ragdolls take to settle.
  for (int step = 0; step < 600 || (scene.Awake() > 0 && step < 6000); ++step) scene.Step();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    // The counter is read right around the step, so allocations made elsewhere in the loop stay
    // out of the sum.
    const std::uint64_t before = AllocationCount();
    scene.Step();
    allocations += AllocationCount() - before;
  }
  // Averaged over the iterations, one step each: 30 allocations in 10 iterations show as 3.
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  // Anything above zero warns that the timed steps did not end with the whole scene asleep.
  state.counters["awake"] = scene.Awake();
}

// HeldWallScene is registered for the blast only; the benchmark at rest sets off no bomb, so
// nothing would free its bricks.
BENCHMARK(BM_PhysicsBlast<LayerScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsBlast<RawScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsBlast<ComponentScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsBlast<HeldWallScene>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsAtRest<LayerScene>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsAtRest<RawScene>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsAtRest<ComponentScene>)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bench
