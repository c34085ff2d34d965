#pragma once
// Placement of an object: local position, rotation and scale under its parent, and the world placement they make.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ref.h"

namespace platform {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner) : myObject(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& GetObject() const { return myObject; }
  const LifeHandle& Life() const;

  glm::vec3 LocalPosition() const { return myLocalPosition; }
  void SetLocalPosition(const glm::vec3& position);
  glm::quat LocalRotation() const { return myLocalRotation; }
  void SetLocalRotation(const glm::quat& rotation);
  glm::vec3 LocalScale() const { return myLocalScale; }
  void SetLocalScale(const glm::vec3& scale);
  // Euler angles in degrees, applied z, then x, then y (as a side-view level is authored); read back as 0..360.
  glm::vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  glm::vec3 EulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 LossyScale() const;
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 Right() const;    // local +x in the world
  glm::vec3 Up() const;       // local +y
  glm::vec3 Forward() const;  // local +z
  void Translate(const glm::vec3& worldOffset);
  void Rotate(const glm::vec3& eulerDegrees);  // about the local axes
  void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& point) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
  glm::vec3 TransformDirection(const glm::vec3& direction) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

  Transform* Parent() const;
  // worldPositionStays keeps the world placement; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform& GetChild(int index) const;
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int SiblingIndex() const;

  // Bumped on every change of this placement or an ancestor's; lets followers (physics, render) skip idle objects.
  uint64_t Version() const { return myVersion; }

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& rotation);

 private:
  friend class Object;
  void Touch();
  // The local values that give this world placement under the current parent.
  glm::vec3 LocalPositionFor(const glm::vec3& position) const;
  glm::quat LocalRotationFor(const glm::quat& rotation) const;

  Object& myObject;
  glm::vec3 myLocalPosition{0.0f};
  glm::quat myLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 myLocalScale{1.0f};
  uint64_t myVersion = 0;
  // The world matrix as of myWorldVersion: a change here or above bumps the version, so deep trees stop
  // multiplying their way up from the root on every read.
  mutable glm::mat4 myWorld{1.0f};
  mutable uint64_t myWorldVersion = ~uint64_t{0};
  // Its inverse likewise: every physics step places each awake child of a structure through it.
  mutable glm::mat4 myWorldInverse{1.0f};
  mutable uint64_t myWorldInverseVersion = ~uint64_t{0};
  // The world rotation likewise: physics reads it twice for each awake body it places in a step.
  mutable glm::quat myWorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable uint64_t myWorldRotationVersion = ~uint64_t{0};
};

}  // namespace platform
