#pragma once
// Conversions between glm and Bullet, for the physics sources that include Bullet.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btCollisionObject;
class btDispatcher;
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
// The contact points the solver takes on in a step: those of manifolds with a body Bullet keeps active (awake
// or kinematic).
int ActiveContactPoints(btDispatcher& dispatcher);

}  // namespace platform
