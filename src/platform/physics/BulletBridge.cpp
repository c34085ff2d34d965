/*
 * Converts values between glm and Bullet, finds the body behind a Bullet object and counts
 * contacts that are in play.
 */
#include "platform/physics/BulletBridge.h"

#include <btBulletDynamicsCommon.h>

namespace platform {

btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }

btQuaternion ToBullet(glm::quat q) { return {q.x, q.y, q.z, q.w}; }

glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// glm's constructor takes w first, Bullet's takes it last; mixing them up gives another rotation
// without an error.
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

PhysicsBody* BodyOf(const btCollisionObject* object) {
  return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

int ActiveContactPoints(btDispatcher& dispatcher) {
  int points = 0;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    // One active side is enough, so a body resting on static ground counts while awake.
    if (manifold.getBody0()->isActive() || manifold.getBody1()->isActive()) points += manifold.getNumContacts();
  }
  return points;
}

}  // namespace platform
