/*
 * Converts between local and world placement along the chain of parents, and moves objects within
 * the hierarchy. Setters store local values and call Touch, which raises the version of this
 * transform and of everything below it. The world matrix, its inverse and the world rotation are
 * each cached with the version they were computed at, and rebuilt by the next read that finds a
 * different one. World setters first convert their value to a local one under the current parent.
 */
#include "platform/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace platform {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Brings -90 to 270, and turns rounding noise just under a full turn into 0, so a tiny negative
  // angle does not read as 360.
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

const LifeHandle& Transform::Life() const { return myObject.Life(); }

// Any change to a local value or to the parent must end here, or the caches of this subtree keep
// serving the old placement.
void Transform::Touch() {
  ++myVersion;
  for (const auto& child : myObject.Children()) child->GetTransform().Touch();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
  myLocalPosition = position;
  Touch();
}
void Transform::SetLocalRotation(const glm::quat& rotation) {
  // Keeps the length at 1, which repeated multiplication in Rotate would otherwise let drift.
  myLocalRotation = glm::normalize(rotation);
  Touch();
}
void Transform::SetLocalScale(const glm::vec3& scale) {
  myLocalScale = scale;
  Touch();
}

glm::vec3 Transform::LocalEulerAngles() const { return QuatToEuler(myLocalRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

Transform* Transform::Parent() const {
  Object* parent = myObject.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
  // The cached versions start at the largest value and myVersion at 0, so the first read computes.
  if (myWorldVersion == myVersion) return myWorld;
  // Translation, rotation and scale written in place: the same entries as multiplying the three matrices.
  glm::mat4 local = glm::mat4_cast(myLocalRotation);
  local[0] *= myLocalScale.x;
  local[1] *= myLocalScale.y;
  local[2] *= myLocalScale.z;
  local[3] = glm::vec4(myLocalPosition, 1.0f);
  const Transform* parent = Parent();
  myWorld = parent ? parent->LocalToWorldMatrix() * local : local;
  myWorldVersion = myVersion;
  return myWorld;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
  if (myWorldInverseVersion == myVersion) return myWorldInverse;
  myWorldInverse = glm::inverse(LocalToWorldMatrix());
  myWorldInverseVersion = myVersion;
  return myWorldInverse;
}

glm::vec3 Transform::Position() const {
  const Transform* parent = Parent();
  // The object's own rotation and scale do not affect where its origin lies, so the parent's
  // matrix is enough.
  return parent ? parent->TransformPoint(myLocalPosition) : myLocalPosition;
}

void Transform::SetPosition(const glm::vec3& position) { SetLocalPosition(LocalPositionFor(position)); }

glm::vec3 Transform::LocalPositionFor(const glm::vec3& position) const {
  const Transform* parent = Parent();
  return parent ? parent->InverseTransformPoint(position) : position;
}

glm::quat Transform::Rotation() const {
  if (myWorldRotationVersion == myVersion) return myWorldRotation;
  const Transform* parent = Parent();
  myWorldRotation = parent ? parent->Rotation() * myLocalRotation : myLocalRotation;
  myWorldRotationVersion = myVersion;
  return myWorldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) { SetLocalRotation(LocalRotationFor(rotation)); }

glm::quat Transform::LocalRotationFor(const glm::quat& rotation) const {
  const Transform* parent = Parent();
  // World is parent times local, so the parent's turn is taken off on the left: under a parent at
  // 90 degrees about z, a world angle of 120 becomes a local 30.
  return parent ? glm::inverse(parent->Rotation()) * rotation : rotation;
}

glm::vec3 Transform::EulerAngles() const { return QuatToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

// A product per axis that ignores rotation, so it is only approximate when a turned object sits
// under an unevenly scaled parent.
glm::vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * myLocalScale : myLocalScale;
}

// One change, so the tree below is touched once (physics moves every awake body this way each step).
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  myLocalPosition = LocalPositionFor(position);
  myLocalRotation = glm::normalize(LocalRotationFor(rotation));
  Touch();
}

glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

void Transform::Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  // Multiplied on the right, the new turn applies before the current one and so acts about the
  // local axes.
  SetLocalRotation(myLocalRotation * EulerToQuat(eulerDegrees));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  const glm::vec3 forward = target - Position();
  // A target closer than about 1e-6 units gives no direction to normalize; the rotation stays as
  // it is.
  if (glm::dot(forward, forward) < 1e-12f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(forward), worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}
// Uses the rotation alone, so scale does not change the length of the direction.
glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const { return Rotation() * direction; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
  return glm::inverse(Rotation()) * direction;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == Parent()) return;
  for (const Transform* t = parent; t; t = t->Parent()) {
    if (t == this) return;  // refusing a loop keeps the tree a tree
  }
  // World values are read while the old parent is still attached; afterwards they would be
  // computed under the new one.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();

  // Fetched before the detach, because ReleaseRoot clears the object's scene pointer.
  Scene* scene = myObject.GetScene();
  if (!parent && !scene) return;  // a prototype or an object under construction is placed by its owner
  // Owns the object between leaving the old place and entering the new one.
  std::unique_ptr<Object> self;
  if (Object* oldParent = myObject.Parent()) self = oldParent->ReleaseChild(myObject);
  else if (scene) self = scene->ReleaseRoot(myObject);
  else return;

  if (parent) parent->GetObject().AdoptChild(std::move(self));
  else scene->AddRoot(std::move(self));

  if (worldPositionStays) {
    const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    // Divides by the size of the parent's scale and puts its sign back: a world scale of 6 becomes
    // 3 under a parent at 2 and -3 under one at -2. The lower bound avoids division by zero; a
    // parent scale of 0 gives a local 0.
    myLocalScale = scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    SetRotation(rotation);
    SetPosition(position);
  }
  // Needed when the local values are kept: no setter has run, yet the new parent changes the world
  // placement.
  Touch();
  if (Engine::Exists() && myObject.IsLive()) Engine::Instance().RefreshActivation(myObject);
}

int Transform::ChildCount() const { return static_cast<int>(myObject.Children().size()); }

// The index must lie between 0 and ChildCount() - 1.
Transform& Transform::GetChild(int index) const {
  return myObject.Children()[static_cast<size_t>(index)]->GetTransform();
}

// Takes one name per level: "Arm/Hand" looks for a direct child "Arm", then for "Hand" among its
// children. If several children share the name, each is tried in order until one holds the rest of
// the path.
Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& child : myObject.Children()) {
    if (child->Name() != head) continue;
    if (slash == std::string_view::npos) return &child->GetTransform();
    if (Transform* found = child->GetTransform().Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->Parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

int Transform::SiblingIndex() const {
  const Object* parent = myObject.Parent();
  if (!parent) return 0;
  const auto& siblings = parent->Children();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &myObject) return static_cast<int>(i);
  }
  return 0;
}

// Rotation about z first, then x, then y: the order side-view levels are authored in.
glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // m[column][row]; for R = Ry * Rx * Rz the (row 1, column 2) entry is -sin(x).
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  // Within about a quarter degree of x = 90 or -90, y and z turn about the same axis and only
  // their combination is known, so z is set to 0 and y takes it all. Elsewhere asin keeps x within
  // 90 degrees of zero, so other angles may come back as an equal rotation: (120, 0, 0) reads as
  // (60, 180, 180).
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace platform
