#pragma once
// One rigid body of a PhysicsWorld: its shapes, motion type, layer and the forces the game puts on it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

class btCollisionShape;
class btTransform;
class btCompoundShape;
class btRigidBody;

namespace platform {

class PhysicsWorld;

class PhysicsBody {
 public:
  ~PhysicsBody();
  PhysicsBody(const PhysicsBody&) = delete;
  PhysicsBody& operator=(const PhysicsBody&) = delete;

  // Creation order within the world, from 1; contact pairs and overlap results are sorted by it.
  std::uint32_t Id() const { return myId; }
  void* UserData() const { return myUserData; }
  void SetUserData(void* data) { myUserData = data; }

  int Layer() const { return curLayer; }
  void SetLayer(int layer);
  bool IsTrigger() const { return curTrigger; }
  bool IsKinematic() const { return curKinematic; }
  bool IsStatic() const { return !curKinematic && curMass <= 0.0f; }
  bool IsDynamic() const { return !curKinematic && curMass > 0.0f; }
  // Switching between kinematic and dynamic clears both velocities.
  void SetKinematic(bool kinematic);
  float Mass() const { return curMass; }
  void SetMass(float mass);
  bool UsesGravity() const { return curUseGravity; }
  void SetUseGravity(bool useGravity);
  void SetDamping(float linear, float angular);
  void SetContinuous(bool continuous);
  void SetLinearLock(glm::bvec3 locked);
  void SetAngularLock(glm::bvec3 locked);

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // Teleports: the body does not sweep through what lies between and gains no velocity.
  void SetPosition(glm::vec3 position);
  void SetRotation(glm::quat rotation);
  // Kinematic bodies reach the pose during the next step and push, hit and report what they meet on the way;
  // other bodies are placed there as the step begins.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);

  // Setting velocities and adding forces affect dynamic bodies only; a kinematic body's velocity is its motion.
  glm::vec3 Velocity() const;
  void SetVelocity(glm::vec3 velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(glm::vec3 velocity);
  // Velocity at the start of the last step; for a kinematic body, its requested motion over that step.
  glm::vec3 PreStepVelocity() const { return lastVelocity; }
  // The pull the world puts on this body: nothing for a body without gravity or that does not move under physics.
  glm::vec3 Gravity() const;

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // Pushes away from centre (lowered by upwardsModifier for the direction only), falling off linearly to 0 at radius.
  void AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Impulse);

  // Static bodies always sleep; kinematic bodies never do.
  bool IsSleeping() const;
  void WakeUp();
  // A dynamic body at rest, left out of the simulation until a force, a velocity or a moving body in contact wakes it.
  void Sleep();

  int ShapeCount() const { return static_cast<int>(myShapes.size()); }
  // World-space boxes around the shapes as placed, not around the body's local box.
  Aabb Bounds() const;
  Aabb ShapeBounds(int shape) const;

 private:
  friend class PhysicsWorld;
  friend class PhysicsJoint;
  friend class PhysicsQueries;

  PhysicsBody(PhysicsWorld& world, std::uint32_t id, const BodyDesc& desc);
  void BuildShapes(const std::vector<ShapeDesc>& shapes);
  void ApplyMotionType();
  void ApplyGravity();
  void ApplyContinuous();
  void Teleport(glm::vec3 position, glm::quat rotation);
  // Applies the pose asked for since the last step; whether the body can change what it touches in this step:
  // awake and dynamic, or placed since the last step.
  bool PrepareStep(float dt);
  void ApplyNextPose(float dt);
  btRigidBody& Native() const { return *myBody; }
  const btCollisionShape& RootShape() const;
  void PlaceShapes();
  // The body's own pose, and where Bullet's object stands for it (the same unless the shape is folded in).
  btTransform Pose() const;
  btTransform Placed(const btTransform& pose) const;

  PhysicsWorld& myWorld;
  std::uint32_t myId;
  std::vector<std::unique_ptr<btCollisionShape>> myShapes;
  std::unique_ptr<btCompoundShape> myCompound;
  std::unique_ptr<btRigidBody> myBody;
  float myInnerRadius = 0.0f;
  void* myUserData;
  int curLayer;
  float curMass;
  bool curKinematic;
  bool curUseGravity;
  bool curTrigger;
  bool curContinuous;
  bool curFolded = false;
  glm::vec3 lastVelocity{0.0f};
  bool curPlaced = true;  // placed since the last step
  bool hasNextPosition = false;
  bool hasNextRotation = false;
  glm::vec3 nextPosition{0.0f};
  glm::quat nextRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
