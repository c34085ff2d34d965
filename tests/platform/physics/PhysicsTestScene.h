/*
 * Fills in shape and body descriptions, so that a test names only the values it cares about.
 * Shapes go into Body, whose result goes to PhysicsWorld::AddBody; the world makes the body and
 * the caller gets a plain pointer. Boxes are given by half extents, and a mass of 0 makes a body
 * static, as the ground is.
 */
#pragma once
// Small builders shared by the physics tests: shapes, bodies and a ground slab whose top is y = 0.
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace physicstest {

using namespace platform;

constexpr float kDt = 0.02f;

inline ShapeDesc Box(glm::vec3 halfExtents, glm::vec3 offset = glm::vec3(0.0f)) {
  ShapeDesc shape;
  shape.kind = ShapeKind::Box;
  shape.halfExtents = halfExtents;
  shape.offset = offset;
  return shape;
}

inline ShapeDesc Sphere(float radius, glm::vec3 offset = glm::vec3(0.0f)) {
  ShapeDesc shape;
  shape.kind = ShapeKind::Sphere;
  shape.radius = radius;
  shape.offset = offset;
  return shape;
}

inline ShapeDesc Capsule(float radius, float height) {
  ShapeDesc shape;
  shape.kind = ShapeKind::Capsule;
  shape.radius = radius;
  shape.height = height;
  return shape;
}

inline BodyDesc Body(std::vector<ShapeDesc> shapes, glm::vec3 position, float mass = 1.0f) {
  BodyDesc desc;
  desc.shapes = std::move(shapes);
  desc.position = position;
  desc.mass = mass;
  return desc;
}

inline PhysicsBody* AddGround(PhysicsWorld& world) {
  return world.AddBody(Body({Box({50.0f, 0.5f, 50.0f})}, {0.0f, -0.5f, 0.0f}, 0.0f));
}

// Accepts the two bodies in either order. The result points into the given vector, or is null if
// they did not touch.
inline const ContactPair* FindPair(const std::vector<ContactPair>& pairs, const PhysicsBody* x, const PhysicsBody* y) {
  for (const ContactPair& pair : pairs) {
    if ((pair.a == x && pair.b == y) || (pair.a == y && pair.b == x)) return &pair;
  }
  return nullptr;
}

}  // namespace physicstest
