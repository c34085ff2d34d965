#pragma once
// Conversions between glm and Bullet, for the physics sources that include Bullet.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btCollisionObject;
class btQuaternion;
class btVector3;

namespace platform {

class PhysicsBody;

btVector3 ToBullet(glm::vec3 v);
btQuaternion ToBullet(glm::quat q);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);
// nullptr for objects that are not bodies of a world (query probes).
PhysicsBody* BodyOf(const btCollisionObject* object);

}  // namespace platform
