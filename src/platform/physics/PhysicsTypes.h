#pragma once
// Plain records shared by the physics world, its bodies and the code that asks them questions.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace platform {

class PhysicsBody;

constexpr int kPhysicsLayerCount = 32;
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

enum class ShapeKind { Box, Sphere, Capsule };

// One collider of a body, placed relative to the body's origin.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;          // sphere and capsule
  float height = 2.0f;          // capsule: total length along local y, both caps included
  glm::vec3 offset{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Mass 0 without the kinematic flag makes a static body (walls, ground).
struct BodyDesc {
  std::vector<ShapeDesc> shapes;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float mass = 1.0f;
  bool kinematic = false;
  bool useGravity = true;
  bool trigger = false;     // reports trigger pairs, never pushes or is pushed
  // Swept collision for small fast bodies: a sphere inside the body is swept along each step's motion.
  // A kinematic body stops at the first thing it would hit, where the contact is then reported.
  bool continuous = false;
  float linearDamping = 0.0f;   // fraction of velocity lost per second, 0..1
  float angularDamping = 0.05f;
  float friction = 0.5f;
  float restitution = 0.0f;
  glm::bvec3 lockPosition{false};
  glm::bvec3 lockRotation{false};
  int layer = 0;
  void* userData = nullptr;
};

enum class ForceMode {
  Force,          // mass-dependent, spread over the next step
  Acceleration,   // mass-independent, spread over the next step
  Impulse,        // mass-dependent, at once
  VelocityChange  // mass-independent, at once
};

enum class QueryTriggers { Include, Ignore };

// Shape indexes follow BodyDesc::shapes, so a caller can map a hit back to the collider that owns it.
struct ContactPoint {
  glm::vec3 position{0.0f};  // on body b's surface
  glm::vec3 normal{0.0f};    // from b towards a
  float separation = 0.0f;   // negative while penetrating
  int shapeA = 0;
  int shapeB = 0;
};

constexpr int kMaxContactPoints = 4;

// A pair that began touching in the last step; a's creation id is below b's.
// relativeVelocity is a's minus b's velocity from before the step, the approach the solver then resolved
// (a kinematic body counts with its requested motion over the step).
struct ContactPair {
  PhysicsBody* a = nullptr;  // nullptr once the body was removed after the step
  PhysicsBody* b = nullptr;
  glm::vec3 relativeVelocity{0.0f};
  float relativeSpeed = 0.0f;
  int pointCount = 0;
  std::array<ContactPoint, kMaxContactPoints> points{};
};

// Two dynamic bodies inside each other; a's creation id is below b's.
struct Penetration {
  PhysicsBody* a = nullptr;
  PhysicsBody* b = nullptr;
  float depth = 0.0f;  // metres, at the deepest point
};

struct OverlapHit {
  PhysicsBody* body = nullptr;
  int shape = 0;
};

struct RaycastHit {
  PhysicsBody* body = nullptr;
  int shape = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

enum class JointKind {
  Character,  // swing cone and twist, for shoulders, hips, neck
  Hinge       // one axis, for knees and elbows
};

// Anchor and axes are in world space at creation; angles are in radians.
struct JointDesc {
  JointKind kind = JointKind::Character;
  PhysicsBody* a = nullptr;
  PhysicsBody* b = nullptr;  // nullptr pins body a to the world
  glm::vec3 anchor{0.0f};
  glm::vec3 axis{1.0f, 0.0f, 0.0f};       // twist axis, or the hinge axis
  glm::vec3 swingAxis{0.0f, 0.0f, 1.0f};  // character: the axis of swing 1
  float twistLimit = 0.5f;   // character: symmetric, about axis
  float swing1Limit = 0.8f;  // character: about swingAxis
  float swing2Limit = 0.8f;  // character: about axis x swingAxis
  float lowLimit = -1.5f;    // hinge
  float highLimit = 0.0f;    // hinge
  bool collideConnected = false;
};

struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

struct DebugLine {
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  glm::vec3 color{1.0f};
};

// What the world holds, counted by Bullet itself.
struct PhysicsStats {
  int bodies = 0;
  int joints = 0;
  int pairs = 0;
  int manifolds = 0;
  int activePoints = 0;  // the contact points of manifolds with an awake or kinematic body
};

}  // namespace platform
