#pragma once
// A body moved by physics (or, kinematic, by game code) built from the colliders of its object and of its
// children that carry no RigidBody of their own.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform {

class Collider;
class PhysicsBinding;
class PhysicsBody;

class RigidBody : public Component {
  PLATFORM_TYPE(RigidBody)
 public:
  RigidBody();
  ~RigidBody() override;
  static void Describe(TypeBuilder<RigidBody>& t);

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;

  glm::vec3 Velocity() const;
  void SetVelocity(glm::vec3 velocity);
  glm::vec3 AngularVelocity() const;
  void SetAngularVelocity(glm::vec3 velocity);
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  // Falls off linearly from the centre to nothing at radius; upwardsModifier lowers the centre for the direction only.
  void AddExplosionForce(float force, glm::vec3 position, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Impulse);
  // A kinematic body sweeps to the pose during the next step; the object then takes the pose reached.
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);
  bool IsKinematic() const { return isKinematic; }
  // Turning dynamic starts from where the object is now, at rest.
  void SetKinematic(bool kinematic);
  bool IsSleeping() const;
  void WakeUp();
  // At rest where it is until something moves it: a force, a velocity, or a moving body touching it.
  void Sleep();

  // Collects the colliders again (one was enabled, disabled or changed); `leaving` is left out.
  void Rebuild(const Collider* leaving = nullptr);
  bool Holds(const Collider& collider) const;
  PhysicsBody* Body() const;
  PhysicsBinding* Binding() const { return myBinding.get(); }
  // True while it hands its colliders back on being disabled or destroyed.
  bool IsReleasing() const { return curReleasing; }

  // Raised after the components of the object heard of a new contact of this body.
  Event<const Collision&> OnContact;

  float mass = 1.0f;
  float drag = 0.0f;         // fraction of the velocity lost per second, 0..1
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool continuous = false;   // swept collision for small fast bodies
  glm::bvec3 freezePosition{false};
  glm::bvec3 freezeRotation{false};
  float friction = 0.5f;
  float bounciness = 0.0f;

 private:
  void Build(const Collider* leaving);
  void GatherColliders(Object& object, const Collider* leaving, std::vector<Collider*>& out) const;
  void ReleaseColliders();

  std::unique_ptr<PhysicsBinding> myBinding;
  bool curReleasing = false;
};

}  // namespace platform
